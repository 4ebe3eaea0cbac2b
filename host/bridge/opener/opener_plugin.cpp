/*
 * Serves the opener's three commands. handle picks a function by command name, runs it on the
 * worker pool and answers the call's reply from the result. initialize must run first: it stores
 * pointers to the context's permission gate and worker pool, and without them every known command
 * is rejected. open_url and open_path read the target and the optional "with" program, gather
 * scope entries under the gate's lock, check them, then call the System. reveal_item_in_dir hands
 * its path list to reveal.
 */
#include "bridge/opener/opener_plugin.hpp"

#include "bridge/gate.hpp"
#include "bridge/opener/reveal.hpp"
#include "bridge/opener/scope_check.hpp"
#include "shell/ipc/arguments.hpp"
#include "shell/ipc/invocation.hpp"
#include "shell/worker_pool.hpp"

namespace velmora::bridge::scripts {
extern const std::string_view link_click;
}

namespace velmora::bridge::opener {
namespace {

// The allow and deny entries that apply to this call: the command scopes of its grants and
// the opener's global scope. Read under the permission set's lock, released before returning.
ScopeEntries scope_for(const PermissionGate& permissions, const shell::Invocation& call) {
  // Entries are gathered from the command scope of each grant that has an id, in grant order, then
  // from the opener's global scope last; a null scope adds nothing.
  return permissions.read([&](const PermissionSet& set) {
    ScopeEntries entries;
    auto add = [&](const ScopeSet* scope) {
      if (!scope) return;
      entries.allow.insert(entries.allow.end(), scope->allow.begin(), scope->allow.end());
      entries.deny.insert(entries.deny.end(), scope->deny.begin(), scope->deny.end());
    };
    for (const CommandGrant& grant : call.grants) {
      if (grant.scope_id) add(set.command_scope(*grant.scope_id));
    }
    add(set.global_scope("opener"));
    return entries;
  });
}

using ScopeCheck = Result<void> (*)(const ScopeEntries&, std::string_view,
                                    const std::optional<std::string>&);

// open_url and open_path: read the target and the optional program, check the scope, open.
Result<void> open_target(const PermissionGate& permissions, System& system,
                         const shell::Invocation& call, std::string_view target_key,
                         ScopeCheck check) {
  auto target = shell::required_string(call, target_key);
  if (!target) return target.error();
  auto program = shell::optional_string(call, "with");
  if (!program) return program.error();
  // The scope is read again for each call and the lock is released before system.open, so opening
  // never holds the gate's lock.
  if (auto allowed = check(scope_for(permissions, call), target.value(), program.value());
      !allowed) {
    return allowed;
  }
  return system.open(target.value(), program.value());
}

Result<void> open_url(const PermissionGate& permissions, System& system,
                      const shell::Invocation& call) {
  return open_target(permissions, system, call, "url", check_url);
}

Result<void> open_path(const PermissionGate& permissions, System& system,
                       const shell::Invocation& call) {
  return open_target(permissions, system, call, "path", check_path);
}

Result<void> reveal_item_in_dir(System& system, const shell::Invocation& call) {
  auto paths = shell::required_string_list(call, "paths");
  if (!paths) return paths.error();
  return reveal(paths.value(), system);
}

}  // namespace

OpenerPlugin::OpenerPlugin(std::shared_ptr<System> system, bool link_clicks)
    : system_(std::move(system)), link_clicks_(link_clicks) {}

Result<void> OpenerPlugin::initialize(const shell::PluginContext& context) {
  // The plugin keeps pointers rather than copies, so the context's gate and pool must outlive it.
  permissions_ = &context.permissions;
  workers_ = &context.workers;
  return {};
}

std::vector<std::string_view> OpenerPlugin::page_scripts() const {
  // The link-click script is added to pages only when the plugin was built with link_clicks set.
  if (!link_clicks_) return {};
  return {scripts::link_click};
}

bool OpenerPlugin::handle(shell::Invocation& call) {
  using Command = Result<void> (*)(const PermissionGate&, System&, const shell::Invocation&);
  Command command = nullptr;
  if (call.command == "open_url") {
    command = open_url;
  } else if (call.command == "open_path") {
    command = open_path;
  } else if (call.command == "reveal_item_in_dir") {
    // A lambda without captures converts to the same function-pointer type; it adapts
    // reveal_item_in_dir, which needs no gate.
    command = [](const PermissionGate&, System& system, const shell::Invocation& c) {
      return reveal_item_in_dir(system, c);
    };
  } else {
    // Any other command gets false, and the call is left untouched.
    return false;
  }
  if (!permissions_ || !workers_) {
    call.reply.reject("the opener was not initialised");
    return true;
  }

  // Off the window's thread: opening may wait on the desktop's services.
  workers_->post([command, permissions = permissions_, system = system_,
                  call = std::make_shared<shell::Invocation>(std::move(call))] {
    // The task owns the call through a shared_ptr after handle returns, so the caller's Invocation
    // is left moved-from.
    Result<void> done = Error{"the opener failed"};
    // An exception thrown by the command becomes a rejection, so every posted call is answered.
    try {
      done = command(*permissions, *system, *call);
    } catch (const std::exception& e) {
      done = Error{e.what()};
    }
    if (done) {
      call->reply.resolve(nullptr);
    } else {
      call->reply.reject(done.error().message);
    }
  });
  // True means the call was taken, whether it later resolves or rejects.
  return true;
}

}  // namespace velmora::bridge::opener
