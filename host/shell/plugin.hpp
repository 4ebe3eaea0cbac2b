// Extension points of the shell: plug-ins (named command groups with their own page scripts)
// and the program's command handler.
#pragma once

#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace velmora::shell {

struct Invocation;  // one page-to-host call; defined with the command bridge
class WorkerPool;
}  // namespace velmora::shell
namespace velmora::bridge {
class PermissionGate;
}  // namespace velmora::bridge
namespace velmora::shell {

// What a plug-in may keep from the application it is initialised in; both outlive it.
struct PluginContext {
  const bridge::PermissionGate& permissions;  // read scopes under its lock
  WorkerPool& workers;                        // run slow commands off the window's thread
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  // Runs once while the application is built, in plug-in list order.
  virtual Result<void> initialize(const PluginContext&) { return {}; }
  // Scripts the plug-in adds to every page, before the page's own.
  virtual std::vector<std::string_view> page_scripts() const { return {}; }
  // Offered each call to this plug-in that passed the gate. True when the plug-in took the
  // call: it then answers through `call.reply` exactly once, now or later from any thread.
  virtual bool handle(Invocation&) { return false; }
};

class CommandHandler {
 public:
  virtual ~CommandHandler() = default;
  // True when the handler took the call (and replied to it exactly once).
  virtual bool dispatch(Invocation& call) = 0;
};

// The handler a new builder starts with: it takes no call.
class NoCommands final : public CommandHandler {
 public:
  bool dispatch(Invocation&) override { return false; }
};

}  // namespace velmora::shell
