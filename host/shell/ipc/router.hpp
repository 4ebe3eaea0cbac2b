// Routes every call that the transport accepted: the permission gate first, then the plug-in
// that the key names or the program's own command handler. Every call gets exactly one reply.
#pragma once

#include <string_view>
#include <vector>

#include "bridge/gate.hpp"
#include "shell/ipc/invocation.hpp"
#include "shell/plugin.hpp"

namespace velmora::shell {

class Router {
 public:
  Router(const bridge::PermissionGate& gate, std::vector<Plugin*> plugins,
         CommandHandler& commands);

  void route(Invocation call) const;

 private:
  Plugin* plugin_named(std::string_view name) const;

  const bridge::PermissionGate& gate_;
  std::vector<Plugin*> plugins_;
  CommandHandler& commands_;
};

}  // namespace velmora::shell
