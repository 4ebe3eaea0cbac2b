// Connects a web view's bridge: the script message handler in the bridge's own script world,
// whose messages go to the application, with each reply sent back through the engine.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/platform.hpp"

namespace velmora::shell::gtk {

// Registers the handler and the bridge world's scripts on `content` for the view in `window`.
void connect_bridge(WebKitUserContentManager* content, WebKitWebView* view,
                    std::string window_label, const WebViewSetup& setup, Platform& main_thread);

}  // namespace velmora::shell::gtk
