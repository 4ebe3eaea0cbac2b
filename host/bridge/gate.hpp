// Decides, for every page invocation, whether it may be dispatched and with which grants.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/grant.hpp"
#include "bridge/permission_set.hpp"

namespace velmora::bridge {

// The bridge's own command for fetching streamed replies; it always passes.
inline constexpr std::string_view kChannelFetchKey = "plugin:__VELMORA_CHANNEL__|fetch";

struct GateDecision {
  bool allowed = false;
  // The grants found for the call, for commands that read their command scopes.
  std::vector<CommandGrant> grants;
};

// Holds the permission set behind one lock. The set never changes after start-up, so the
// lock only serialises readers; it is held while resolving and never during dispatch.
class PermissionGate {
 public:
  explicit PermissionGate(PermissionSet set)
      : mutex_(std::make_unique<std::mutex>()), set_(std::move(set)) {}

  // A command of the program's own (a key without "plugin:") from a local page passes
  // unless the program declares permissions for its own commands; the channel-fetch
  // command passes; anything else passes only with grants from the set.
  GateDecision check(std::string_view key, std::string_view window_label,
                     std::string_view webview_label, const CallerOrigin& origin) const;

  // Runs f(const PermissionSet&) under the lock, for commands that read scopes.
  template <class F>
  auto read(F&& f) const {
    std::lock_guard lock(*mutex_);
    return std::forward<F>(f)(std::as_const(set_));
  }

  // The error text that a refused call is answered with.
  static std::string refusal_text(std::string_view key);

 private:
  // Behind a pointer so that the gate can move into the host context; a moved-from gate
  // is not used again.
  std::unique_ptr<std::mutex> mutex_;
  PermissionSet set_;
};

}  // namespace velmora::bridge
