// The GTK 3 + WebKitGTK implementation of the shell's platform interface.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

#include "shell/platform.hpp"
#include "shell/worker_pool.hpp"

namespace velmora::shell::gtk {

// Only declared here, so the unique_ptr member below needs the destructor to be defined where this
// type is complete.
class ContentSchemeServer;

class GtkPlatform final : public Platform {
 public:
  explicit GtkPlatform(WorkerPool& workers);
  // Defined out of line so the owned ContentSchemeServer can be destroyed with its full type
  // visible.
  ~GtkPlatform() override;

  Result<void> create_event_loop() override;
  Result<void> create_window(const config::WindowSettings& settings,
                             const config::IconImage& default_icon,
                             const WebViewSetup& setup) override;
  int run(std::function<void()> on_ready) override;
  void request_exit(int status) override;
  void post_to_main(std::function<void()> task) override;

 private:
  WebKitWebContext* web_context(const WebViewSetup& setup);
  // The callbacks are static because GLib signals take plain C function pointers; the instance
  // arrives through the gpointer user-data argument.
  static void on_window_destroyed(GtkWidget* window, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                                    gpointer self);
  static WebKitWebView* on_automation_view_requested(WebKitAutomationSession* session,
                                                     gpointer self);

  // Held by reference, so the pool must outlive this platform.
  WorkerPool& workers_;
  WebKitWebContext* context_ = nullptr;
  std::unique_ptr<ContentSchemeServer> scheme_server_;
  std::string app_name_;
  config::SemVer app_version_;
  WebKitWebView* first_view_ = nullptr;  // the view an automation session drives
  int open_windows_ = 0;
  int exit_status_ = 0;
  bool loop_running_ = false;
};

}  // namespace velmora::shell::gtk
