// A stand-in for the desktop's file manager in end-to-end tests. It owns
// org.freedesktop.FileManager1 on the session bus named by DBUS_SESSION_BUS_ADDRESS and, for
// every call of ShowItems, ShowFolders or ShowItemProperties, appends one JSON line
// {"method": ..., "uris": [...]} to the file named by its first argument before it answers.
// It prints "ready" once the name is owned and ends with status 0 on SIGTERM or SIGINT.
#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr const char* kName = "org.freedesktop.FileManager1";
constexpr const char* kPath = "/org/freedesktop/FileManager1";

// Introspection data for a single interface: each method takes a URI list and a startup id and has
// no output, so replies carry no values.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowFolders">
      <arg type="as" name="URIs" direction="in"/>
      <arg type="s" name="StartupId" direction="in"/>
    </method>
    <method name="ShowItems">
      <arg type="as" name="URIs" direction="in"/>
      <arg type="s" name="StartupId" direction="in"/>
    </method>
    <method name="ShowItemProperties">
      <arg type="as" name="URIs" direction="in"/>
      <arg type="s" name="StartupId" direction="in"/>
    </method>
  </interface>
</node>)";

// Reaches every callback through the user-data pointer; status becomes the exit code, set to 1
// after any bus failure.
struct State {
  std::string log_path;
  GMainLoop* loop = nullptr;
  GDBusNodeInfo* node = nullptr;
  int status = 0;
};

bool append_call(const std::string& log_path, const char* method, GVariant* parameters) {
  nlohmann::json uris = nlohmann::json::array();
  GVariantIter* iter = nullptr;
  const gchar* startup_id = nullptr;
  // "(as&s)" fills a fresh iterator, which is freed below, and borrows the startup id without
  // copying it; the id is read but never logged.
  g_variant_get(parameters, "(as&s)", &iter, &startup_id);
  const gchar* uri = nullptr;
  while (g_variant_iter_loop(iter, "&s", &uri)) uris.push_back(uri);
  g_variant_iter_free(iter);

  const nlohmann::json line = {{"method", method}, {"uris", uris}};
  // Opened in append mode on each call, so lines accumulate across calls and across runs that
  // share the file.
  std::ofstream out(log_path, std::ios::app);
  // The replace handler turns invalid UTF-8 in a URI into the replacement character instead of
  // throwing, so odd input still yields one line.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  // False when opening, writing or flushing failed.
  return static_cast<bool>(out);
}

void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* state = static_cast<State*>(data);
  // The line is on disk before the caller hears back, so a finished call can be checked at once.
  if (!append_call(state->log_path, method, parameters)) {
    // An unrecorded call is answered with an error, so the caller can tell it was not logged.
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.IOError",
                                               "cannot write the call log");
    return;
  }
  // An empty reply, as the methods declare no output arguments.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

void on_bus_acquired(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* state = static_cast<State*>(data);
  // Static so it outlives the registration; only method calls are handled, with no property
  // getters or setters.
  static const GDBusInterfaceVTable vtable = {on_method_call, nullptr, nullptr, {}};
  GError* error = nullptr;
  // interfaces[0] is the only interface that kInterface declares.
  if (g_dbus_connection_register_object(bus, kPath, state->node->interfaces[0], &vtable, state,
                                        nullptr, &error) == 0) {
    std::cerr << "fake file manager: " << error->message << '\n';
    g_clear_error(&error);
    state->status = 1;
    g_main_loop_quit(state->loop);
  }
}

void on_name_acquired(GDBusConnection*, const gchar*, gpointer) {
  // endl flushes, so a parent reading stdout through a pipe sees the line at once.
  std::cout << "ready" << std::endl;
}

void on_name_lost(GDBusConnection*, const gchar*, gpointer data) {
  // With DO_NOT_QUEUE this also runs when another process already owns the name, instead of
  // waiting in line for it.
  auto* state = static_cast<State*>(data);
  std::cerr << "fake file manager: could not own " << kName << " on the session bus\n";
  state->status = 1;
  g_main_loop_quit(state->loop);
}

gboolean on_stop_signal(gpointer data) {
  g_main_loop_quit(static_cast<State*>(data)->loop);
  // One delivery is enough, since the loop is already quitting.
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    // Wrong usage exits with 2, kept apart from the 1 of runtime failures.
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "fake_file_manager") << " <call-log-file>\n";
    return 2;
  }
  State state;
  state.log_path = argv[1];

  GError* error = nullptr;
  state.node = g_dbus_node_info_new_for_xml(kInterface, &error);
  if (!state.node) {
    std::cerr << "fake file manager: " << error->message << '\n';
    g_clear_error(&error);
    return 1;
  }
  state.loop = g_main_loop_new(nullptr, FALSE);
  // Signals become loop events, so a stop still runs the cleanup below and returns the recorded
  // status.
  g_unix_signal_add(SIGTERM, on_stop_signal, &state);
  g_unix_signal_add(SIGINT, on_stop_signal, &state);

  const guint owner =
      g_bus_own_name(G_BUS_TYPE_SESSION, kName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                     on_bus_acquired, on_name_acquired, on_name_lost, &state, nullptr);
  g_main_loop_run(state.loop);

  g_bus_unown_name(owner);
  g_main_loop_unref(state.loop);
  g_dbus_node_info_unref(state.node);
  return state.status;
}
