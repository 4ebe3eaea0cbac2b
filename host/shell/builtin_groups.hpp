// The shell's built-in command groups, registered as plug-ins in this order: path, event,
// window, webview, app, resources, image, menu. (There is no tray group.) None of their
// commands is implemented yet: a call that passes the gate is answered "not found".
#pragma once

#include <memory>
#include <vector>

#include "shell/plugin.hpp"

namespace velmora::shell {

std::vector<std::unique_ptr<Plugin>> make_builtin_groups();

}  // namespace velmora::shell
