/*
 * Implements the platform with GTK and WebKitGTK. create_event_loop must run first; then run
 * starts the GTK main loop and posts the ready task, during which create_window builds each window
 * and its web view. All views share one lazily created web context, which holds the data folders,
 * the content scheme server and, when automation is allowed, the automation hooks. Each window
 * adds one to open_windows_ and its destroy handler subtracts one, ending the loop when none
 * remain. first_view_ tracks the view offered to automation sessions, and post_to_main carries
 * work from other threads onto the main loop.
 */
#include "shell/gtk/gtk_platform.hpp"

#include <gtk/gtk.h>

#include <string>

#include "shell/gtk/bridge_transport.hpp"
#include "shell/gtk/content_scheme_server.hpp"
#include "shell/gtk/window_icon.hpp"

namespace velmora::shell {

std::unique_ptr<Platform> make_platform(WorkerPool& workers) {
  return std::make_unique<gtk::GtkPlatform>(workers);
}

}  // namespace velmora::shell

namespace velmora::shell::gtk {
namespace {

// Returning G_SOURCE_REMOVE runs each posted task only once; GLib then calls delete_posted_task,
// which frees the heap copy.
gboolean run_posted_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void delete_posted_task(gpointer data) {
  delete static_cast<std::function<void()>*>(data);
}

// Joins base and identifier with the platform's path separator. g_build_filename allocates, so the
// result is copied and then freed.
std::string user_folder(const char* base, const std::string& identifier) {
  gchar* path = g_build_filename(base, identifier.c_str(), nullptr);
  std::string out = path;
  g_free(path);
  return out;
}

// Rounds half up for non-negative sizes: 799.5 gives 800 and 800.4 gives 800.
int to_pixels(double logical) {
  return static_cast<int>(logical + 0.5);
}

void apply_frame_settings(GtkWindow* window, const config::WindowSettings& s) {
  gtk_window_set_title(window, s.title.c_str());
  gtk_window_set_default_size(window, to_pixels(s.width), to_pixels(s.height));
  // Hints are set only when some bound exists. A missing minimum side becomes 0 and a missing
  // maximum side becomes G_MAXSHORT, so setting only max_width leaves the height free.
  if (s.min_width || s.min_height || s.max_width || s.max_height) {
    GdkGeometry geometry{};
    int hints = 0;
    if (s.min_width || s.min_height) {
      geometry.min_width = to_pixels(s.min_width.value_or(0));
      geometry.min_height = to_pixels(s.min_height.value_or(0));
      hints |= GDK_HINT_MIN_SIZE;
    }
    if (s.max_width || s.max_height) {
      geometry.max_width = s.max_width ? to_pixels(*s.max_width) : G_MAXSHORT;
      geometry.max_height = s.max_height ? to_pixels(*s.max_height) : G_MAXSHORT;
      hints |= GDK_HINT_MAX_SIZE;
    }
    gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
  }
  // An explicit position needs both x and y. With only one of them, the window is centred or left
  // to the window manager.
  if (s.x && s.y) {
    gtk_window_move(window, to_pixels(*s.x), to_pixels(*s.y));
  } else {
    gtk_window_set_position(window, s.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  }
  gtk_window_set_resizable(window, s.resizable);
  gtk_window_set_decorated(window, s.decorations);
  gtk_window_set_deletable(window, s.closable);
  gtk_window_set_keep_above(window, s.always_on_top);
  gtk_window_set_keep_below(window, s.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, s.skip_taskbar);
  gtk_window_set_accept_focus(window, s.focusable);
  gtk_window_set_focus_on_map(window, s.take_focus);
  if (s.all_workspaces) gtk_window_stick(window);
  if (s.maximized) gtk_window_maximize(window);
  if (s.fullscreen) gtk_window_fullscreen(window);
}

}  // namespace

GtkPlatform::GtkPlatform(WorkerPool& workers) : workers_(workers) {}
GtkPlatform::~GtkPlatform() = default;

Result<void> GtkPlatform::create_event_loop() {
  g_set_prgname("velmora");
  // No arguments: the command line belongs to nobody, GTK included.
  if (!gtk_init_check(nullptr, nullptr)) {
    return Error{"failed to initialize GTK: cannot open display"};
  }
  return {};
}

WebKitWebContext* GtkPlatform::web_context(const WebViewSetup& setup) {
  // The context is created for the first window only, and later calls reuse it. So the first setup
  // decides the data folders, the scheme handler and automation.
  if (context_) return context_;
  std::string data_dir = user_folder(g_get_user_data_dir(), setup.identifier);
  std::string cache_dir = user_folder(g_get_user_cache_dir(), setup.identifier);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);

  scheme_server_ = std::make_unique<ContentSchemeServer>(workers_, *this, setup.serve);
  scheme_server_->register_with(context_, setup.scheme_name.c_str());

  if (automation_allowed()) {
    // Stored only for on_automation_started, which reads them when a session begins.
    app_name_ = setup.app_name;
    app_version_ = setup.app_version;
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }
  return context_;
}

Result<void> GtkPlatform::create_window(const config::WindowSettings& settings,
                                        const config::IconImage& default_icon,
                                        const WebViewSetup& setup) {
  WebKitWebContext* context = web_context(setup);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Each view gets its own content manager, and the page scripts run at document start in every
  // frame.
  for (const std::string& source : setup.init_scripts) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }

  GtkWidget* view_widget = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                   "is-controlled-by-automation", automation_allowed() ? TRUE : FALSE, nullptr));
  if (!view_widget) {
    g_object_unref(content);
    return Error{"the web view could not be created"};
  }
  auto* view = WEBKIT_WEB_VIEW(view_widget);
  connect_bridge(content, view, settings.label, setup, *this);
  // The view holds the manager by now, so this reference can be dropped once the bridge is
  // connected.
  g_object_unref(content);

  WebKitSettings* web_settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(web_settings, !settings.scripts_disabled);
  // Developer tools stay off unless the window's settings turn them on.
  webkit_settings_set_enable_developer_extras(web_settings, settings.devtools.value_or(false));
  if (settings.user_agent)
    webkit_settings_set_user_agent(web_settings, settings.user_agent->c_str());
  // Files dropped on the window are taken by the host, not opened as a page by the engine.
  if (settings.file_drop_handling) gtk_drag_dest_unset(view_widget);

  GtkWidget* window_widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* window = GTK_WINDOW(window_widget);
  apply_frame_settings(window, settings);
  if (GdkPixbuf* icon = pixbuf_from_icon(default_icon)) {
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }
  gtk_container_add(GTK_CONTAINER(window), view_widget);

  // A page (or an automation client) closing its view closes the window.
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), this);
  // Counted after the destroy handler is connected, so on_window_destroyed subtracts exactly what
  // was added here.
  ++open_windows_;
  // The first window's view is the one that automation sessions receive.
  if (!first_view_) first_view_ = view;

  webkit_web_view_load_uri(view, setup.start_url.c_str());
  // A hidden window still counts as open, so the loop keeps running until that window is
  // destroyed.
  if (settings.visible) {
    gtk_widget_show_all(window_widget);
    if (settings.take_focus) gtk_widget_grab_focus(view_widget);
  }
  return {};
}

void GtkPlatform::on_window_destroyed(GtkWidget* window, gpointer data) {
  auto* self = static_cast<GtkPlatform*>(data);
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
  // Cleared so that automation is never handed a destroyed view. When the last window goes, the
  // loop ends with status 0.
  if (child && WEBKIT_WEB_VIEW(child) == self->first_view_) self->first_view_ = nullptr;
  if (--self->open_windows_ == 0) self->request_exit(0);
}

void GtkPlatform::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                        gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  auto* self = static_cast<GtkPlatform*>(data);
  webkit_application_info_set_name(info, self->app_name_.c_str());
  webkit_application_info_set_version(info, self->app_version_.major, self->app_version_.minor,
                                      self->app_version_.patch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view_requested), data);
}

WebKitWebView* GtkPlatform::on_automation_view_requested(WebKitAutomationSession*, gpointer data) {
  // The session drives the main window's own view; the program opens no other.
  return static_cast<GtkPlatform*>(data)->first_view_;
}

int GtkPlatform::run(std::function<void()> on_ready) {
  // Posted before gtk_main, so on_ready runs once the loop is iterating.
  post_to_main(std::move(on_ready));
  loop_running_ = true;
  gtk_main();
  loop_running_ = false;
  return exit_status_;
}

void GtkPlatform::request_exit(int status) {
  exit_status_ = status;
  // When the loop is not running, only the status is stored.
  if (loop_running_) gtk_main_quit();
}

// GLib lets idle sources be added from any thread, which is how worker results reach the main
// thread.
void GtkPlatform::post_to_main(std::function<void()> task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted_task, new std::function<void()>(std::move(task)),
                  delete_posted_task);
}

}  // namespace velmora::shell::gtk
