/*
 * Routes one invocation: the key is split, the permission gate checks it, and then the named
 * plug-in or the program's command handler receives it. Refusals, unknown commands and thrown
 * exceptions each reject the reply.
 */
#include "shell/ipc/router.hpp"

#include <exception>

#include "shell/ipc/command_key.hpp"

namespace velmora::shell {

Router::Router(const bridge::PermissionGate& gate, std::vector<Plugin*> plugins,
               CommandHandler& commands)
    : gate_(gate), plugins_(std::move(plugins)), commands_(commands) {}

Plugin* Router::plugin_named(std::string_view name) const {
  for (Plugin* plugin : plugins_) {
    if (plugin->name() == name) return plugin;
  }
  return nullptr;
}

void Router::route(Invocation call) const {
  const CommandKey key = split_command_key(call.key);
  // Set before the gate and dispatch so that handlers and the not-found text see the bare name,
  // e.g. title for plugin:window|title.
  call.command = std::string(key.command);

  bridge::GateDecision decision =
      gate_.check(call.key, call.window_label, call.webview_label, call.origin);
  if (!decision.allowed) {
    call.reply.reject(bridge::PermissionGate::refusal_text(call.key));
    return;
  }
  call.grants = std::move(decision.grants);

  // The not-found text names the command as the handler would have seen it.
  const std::string not_found = "Command " + call.command + " not found";
  try {
    bool taken = false;
    if (key.plugin) {
      // An unknown plug-in name leaves taken false, so it gets the same not-found reply as an
      // unhandled command.
      if (Plugin* plugin = plugin_named(key.plugin_name)) taken = plugin->handle(call);
    } else {
      taken = commands_.dispatch(call);
    }
    if (!taken) call.reply.reject(not_found);
  } catch (const std::exception& e) {
    // A command that fails unexpectedly still answers its caller.
    call.reply.reject(std::string("the command failed: ") + e.what());
  }
}

}  // namespace velmora::shell
