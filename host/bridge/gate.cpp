/*
 * Decides one call: the grants for the key are resolved under the gate's mutex, then the pass
 * rules are applied after the lock is released.
 */
#include "bridge/gate.hpp"

#include <optional>

namespace velmora::bridge {

GateDecision PermissionGate::check(std::string_view key, std::string_view window_label,
                                   std::string_view webview_label,
                                   const CallerOrigin& origin) const {
  std::optional<std::vector<CommandGrant>> grants;
  bool own_commands_declared = false;
  {
    // The grants and the own-commands flag are read under one lock, so both come from the same
    // moment.
    std::lock_guard lock(*mutex_);
    grants = set_.resolve_access(key, window_label, webview_label, origin);
    own_commands_declared = set_.own_commands_declared();
  }
  const bool own_command = !key.starts_with("plugin:");
  // For example, "greet" from a local page passes with no grants when no own-command permissions
  // are declared, even though the grants were still looked up.
  if (own_command && origin.local && !own_commands_declared) return {true, {}};
  if (key == kChannelFetchKey) return {true, {}};
  if (grants) return {true, std::move(*grants)};
  return {false, {}};
}

std::string PermissionGate::refusal_text(std::string_view key) {
  return "Command " + std::string(key) + " not allowed by ACL";
}

}  // namespace velmora::bridge
