/*
 * Implements the opener's System on Linux with GIO. open passes the target to a chosen program as
 * an argument vector. It sends folders to the file manager on the session bus, falling back to the
 * default handler. Paths without a scheme go to the default handler as file URIs, and other text
 * goes to the default handler as given. show_items asks the file manager to highlight the items
 * and opens the folder instead when no file manager is on the bus. Paths are made absolute by name
 * alone, without resolving links.
 */
#include "bridge/opener/linux_system.hpp"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace velmora::bridge::opener {
namespace {

constexpr int kBusTimeoutMs = 10000;

// This takes ownership of the GError: it copies the message, then frees the error; a null error
// becomes "unknown error".
Error error_from(GError* error) {
  Error out{error ? error->message : "unknown error"};
  g_clear_error(&error);
  return out;
}

// Resolves "." and ".." by name, as a full-path computation does, without touching links.
std::string normalise(const std::string& absolute_path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The loop runs while start is at most the size, so the part after the last slash is read too;
  // empty parts from repeated or trailing slashes are skipped.
  while (start <= absolute_path.size()) {
    std::size_t slash = absolute_path.find('/', start);
    if (slash == std::string::npos) slash = absolute_path.size();
    std::string part = absolute_path.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  // For example, "/a/./b/../c/" gives "/a/c", while "/.." and "/" both give "/".
  return out.empty() ? "/" : out;
}

std::string file_uri(const std::string& absolute_path) {
  gchar* uri = g_filename_to_uri(absolute_path.c_str(), nullptr, nullptr);
  // When GLib cannot convert the path, the result is an empty string, which callers pass on as the
  // URI.
  std::string out = uri ? uri : "";
  g_free(uri);
  return out;
}

Result<void> launch_default(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return error_from(error);
  return {};
}

enum class BusOutcome { done, no_file_manager, failed };

// Calls a FileManager1 method that takes (as uris, s startup-id).
BusOutcome call_file_manager(const char* method, const std::vector<std::string>& uris) {
  GError* error = nullptr;
  // Having no session bus counts as having no file manager, so callers take their fallback.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return BusOutcome::no_file_manager;
  }
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
  for (const std::string& uri : uris) g_variant_builder_add(&list, "s", uri.c_str());
  // The call blocks for at most kBusTimeoutMs, 10 seconds, and passes an empty startup id.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", method, g_variant_new("(ass)", &list, ""), nullptr,
      G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, &error);
  g_object_unref(bus);
  if (reply) {
    g_variant_unref(reply);
    return BusOutcome::done;
  }
  // Only an unknown or unowned service counts as absent; any other error, a timeout included, is a
  // failure.
  const bool absent = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
  g_clear_error(&error);
  return absent ? BusOutcome::no_file_manager : BusOutcome::failed;
}

class LinuxSystem final : public System {
 public:
  Result<std::string> absolute(std::string_view path) override {
    std::string text(path);
    if (text.empty()) return Error{"cannot make an empty path absolute"};
    // A relative path is joined to the current directory before normalising; for example,
    // "docs/../x" run from "/home/u" gives "/home/u/x".
    if (text.front() != '/') {
      gchar* cwd = g_get_current_dir();
      text = std::string(cwd) + "/" + text;
      g_free(cwd);
    }
    return normalise(text);
  }

  bool exists(const std::string& path) override {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
  }

  bool is_directory(const std::string& path) override {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }

  Result<void> open(const std::string& target, const std::optional<std::string>& program) override {
    // A program named "inAppBrowser" is ignored, and the target opens as if no program were given.
    if (program && *program != "inAppBrowser") return open_with(*program, target);
    // A folder goes to the file manager; failing that, to the default handler for folders.
    if (!target.empty() && target.front() == '/' && is_directory(target)) {
      if (call_file_manager("ShowFolders", {file_uri(target)}) == BusOutcome::done) return {};
      return launch_default(file_uri(target));
    }
    // A path without a scheme is opened as a file; anything else as the address it is.
    if (g_uri_peek_scheme(target.c_str()) == nullptr) {
      auto path = absolute(target);
      if (!path) return path.error();
      return launch_default(file_uri(path.value()));
    }
    return launch_default(target);
  }

  Result<void> show_items(const std::string& folder,
                          const std::vector<std::string>& items) override {
    std::vector<std::string> uris;
    for (const std::string& item : items) uris.push_back(file_uri(item));
    // Without a file manager on the bus, open the folder itself; other refusals of the file
    // manager leave nothing to do.
    if (call_file_manager("ShowItems", uris) == BusOutcome::no_file_manager) {
      return launch_default(file_uri(folder));
    }
    return {};
  }

 private:
  static Result<void> open_with(const std::string& program, const std::string& target) {
    // An argument vector, searched on PATH: the target is never read by a shell.
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>(target.c_str()),
                     nullptr};
    GError* error = nullptr;
    // The program is started without waiting for it, so success means only that it was spawned.
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                       &error)) {
      return error_from(error);
    }
    return {};
  }
};

}  // namespace

std::shared_ptr<System> make_linux_system() {
  return std::make_shared<LinuxSystem>();
}

}  // namespace velmora::bridge::opener
