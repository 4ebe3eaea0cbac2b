// The small interface that each windowing system implements for the shell: an event loop on
// the main thread, windows with a web view, the private content scheme and script injection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "config/host_config.hpp"
#include "content/content_scheme.hpp"

namespace velmora::shell {

class WorkerPool;

// One message from a page's bridge, as the windowing system delivers it.
struct IpcMessage {
  std::string text;          // what the bridge's script world posted
  std::string view_url;      // the web view's current address, as the engine reports it
  std::string window_label;  // the window (and web view) the message came from
  // Sends the reply text back to the page; callable once, from any thread.
  std::function<void(std::string reply)> send_reply;
};

struct WebViewSetup {
  std::string identifier;  // names the per-user profile folders
  std::string app_name;    // told to automation clients
  config::SemVer app_version;
  std::vector<std::string> init_scripts;  // injected before any page script, in order
  // Scripts of the bridge's own script world, which alone may post to the host.
  std::string bridge_world;
  std::string bridge_handler;
  std::vector<std::string> bridge_world_scripts;
  // Called on the main thread for each message posted to the bridge handler.
  std::function<void(IpcMessage)> on_message;
  std::string scheme_name;  // the private content scheme
  std::string start_url;
  // Answers one request of the content scheme; called on a worker thread.
  std::function<content::Response(std::string_view url)> serve;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Creates the event loop on the calling thread. Fails when there is no display to talk to.
  virtual Result<void> create_event_loop() = 0;

  // A native window with a web view loading `setup.start_url`.
  virtual Result<void> create_window(const config::WindowSettings& settings,
                                     const config::IconImage& default_icon,
                                     const WebViewSetup& setup) = 0;

  // Runs the loop: `on_ready` runs at its first turn. Returns the loop's exit status once the
  // last window is gone (0) or `request_exit` was called.
  virtual int run(std::function<void()> on_ready) = 0;
  virtual void request_exit(int status) = 0;

  // Runs `task` on the main thread at a later turn of the loop; callable from any thread.
  virtual void post_to_main(std::function<void()> task) = 0;
};

// Implemented by the backend that is linked in (GTK on Linux).
std::unique_ptr<Platform> make_platform(WorkerPool& workers);

// Whether this executable accepts automation (WebDriver); decided at link time, so the
// product executable never does.
bool automation_allowed();

}  // namespace velmora::shell
