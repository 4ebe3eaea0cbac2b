/*
 * Turns a capability into the tables that calls are checked against. First its window, web view
 * and URL patterns are compiled into one grant for each origin context. Then each permission name
 * is resolved recursively through the catalogue. A Resolver holds the state shared across that
 * recursion: the grants every row receives, the names already reached, and the tables being
 * filled. Permissions add "plugin:P|C" rows to the allowed or denied table and may create command
 * or global scopes. The tables are moved out with take() only after every name has resolved.
 */
#include "bridge/capability.hpp"

#include <algorithm>
#include <set>
#include <string_view>

namespace velmora::bridge {
namespace {

// This stops at the first pattern that fails to compile and returns its error, dropping the globs
// compiled before it.
Result<std::vector<Glob>> compile_all(const std::vector<std::string>& patterns) {
  std::vector<Glob> globs;
  for (const auto& pattern : patterns) {
    auto glob = Glob::compile(pattern);
    if (!glob) return glob.error();
    globs.push_back(std::move(glob).value());
  }
  return globs;
}

// One grant per origin context that the capability serves, without a scope id yet.
Result<std::vector<CommandGrant>> grants_of(const Capability& capability) {
  auto windows = compile_all(capability.windows);
  if (!windows) return windows.error();
  auto webviews = compile_all(capability.webviews);
  if (!webviews) return webviews.error();
  auto remote = compile_all(capability.remote_urls);
  if (!remote) return remote.error();

  // The local context comes first, then one remote context per URL pattern; with local false and
  // no URL patterns there are no contexts and so no grants.
  std::vector<ExecutionContext> contexts;
  if (capability.local) contexts.emplace_back(LocalContext{});
  for (auto& url : remote.value()) contexts.emplace_back(RemoteContext{std::move(url)});

  std::vector<CommandGrant> grants;
  for (auto& context : contexts) {
    // Every grant carries copies of the same window and web view globs; for example, local true
    // with two URL patterns gives three grants.
    grants.push_back(CommandGrant{.scope_id = std::nullopt,
                                  .windows = windows.value(),
                                  .webviews = webviews.value(),
                                  .context = std::move(context)});
  }
  return grants;
}

void append(std::vector<ScopeValue>& to, const std::optional<std::vector<ScopeValue>>& values) {
  if (values) to.insert(to.end(), values->begin(), values->end());
}

class Resolver {
 public:
  Resolver(const PermissionCatalogue& catalogue, std::vector<CommandGrant> grants)
      : catalogue_(catalogue), grants_(std::move(grants)) {}

  // `owner_group` is the group of the set that lists `name`; empty for the capability's own
  // names, which must be qualified.
  Result<void> resolve(std::string_view name, std::string_view owner_group) {
    // Splitting at the last colon lets group keys contain colons: "core:window:allow-title" gives
    // group "core:window" and identifier "allow-title".
    const auto colon = name.rfind(':');
    if (colon == std::string_view::npos && owner_group.empty()) {
      return Error{"permission \"" + std::string(name) + "\" names no group"};
    }
    const auto group_key = colon == std::string_view::npos ? owner_group : name.substr(0, colon);
    const auto identifier = colon == std::string_view::npos ? name : name.substr(colon + 1);
    const std::string full_name = std::string(group_key) + ":" + std::string(identifier);
    // The full name is recorded before it is followed, so a set reached a second time, or a cycle
    // of sets, returns at once instead of recursing again.
    if (!reached_.insert(full_name).second) return {};

    // The lookup uses the group from the name itself, so a qualified member can reach a group
    // other than its owner's.
    const auto group = catalogue_.find(group_key);
    if (group == catalogue_.end()) {
      return Error{"permission \"" + full_name + "\" names the unknown group \"" +
                   std::string(group_key) + "\""};
    }
    const NamedSet* set = nullptr;
    if (identifier == "default") {
      set = &group->second.default_set;
    } else if (const auto found = group->second.permission_sets.find(identifier);
               found != group->second.permission_sets.end()) {
      set = &found->second;
    } else if (const auto permission = group->second.permissions.find(identifier);
               permission != group->second.permissions.end()) {
      // A single permission adds its rows directly and ends this branch without recursion.
      add(group->first, permission->second);
      return {};
    } else {
      return Error{"unknown permission \"" + full_name + "\""};
    }
    // Members resolve with this group as owner, so unqualified members stay in the set's group;
    // the first member that fails aborts the whole resolution.
    for (const auto& member : set->members) {
      if (auto result = resolve(member, group->first); !result) return result;
    }
    return {};
  }

  PermissionTables take() && { return std::move(tables_); }

 private:
  void add(std::string_view group_key, const Permission& permission) {
    const auto plugin = plugin_of_group(group_key);
    const bool has_commands =
        !permission.allowed_commands.empty() || !permission.denied_commands.empty();
    const bool has_scope = permission.scope_allow || permission.scope_deny;

    std::optional<std::uint64_t> scope_id;
    if (has_scope) {
      ScopeSet* scope = nullptr;
      if (has_commands) {
        // The id is the number of command scopes so far, so the first scoped permission with
        // commands gets 0 and the next gets 1.
        scope_id = tables_.command_scopes.size();
        scope = &tables_.command_scopes[*scope_id];
      } else {
        // A scope on a permission without commands merges into its plugin's global scope, shared
        // with every other such permission of that plugin.
        scope = &tables_.global_scopes[std::string(plugin)];
      }
      append(scope->allow, permission.scope_allow);
      append(scope->deny, permission.scope_deny);
    }
    for (const auto& command : permission.allowed_commands) {
      add_grants(tables_.allowed, plugin, command, scope_id);
    }
    for (const auto& command : permission.denied_commands) {
      add_grants(tables_.denied, plugin, command, scope_id);
    }
  }

  void add_grants(GrantTable& table, std::string_view plugin, std::string_view command,
                  std::optional<std::uint64_t> scope_id) {
    if (grants_.empty()) return;  // a capability that serves no origin adds no rows
    auto& row = table["plugin:" + std::string(plugin) + "|" + std::string(command)];
    // Each grant is copied so that the stored one carries this permission's scope id; equality
    // compares scope_id, so the same grant with a different id is added as a new entry.
    for (CommandGrant grant : grants_) {
      grant.scope_id = scope_id;
      // Two permissions granting the same command to the same pages add nothing new.
      if (std::find(row.begin(), row.end(), grant) == row.end()) row.push_back(std::move(grant));
    }
  }

  const PermissionCatalogue& catalogue_;
  std::vector<CommandGrant> grants_;
  std::set<std::string, std::less<>> reached_;
  PermissionTables tables_;
};

}  // namespace

Capability built_in_capability() {
  return Capability{.windows = {"main"},
                    .webviews = {},
                    .local = true,
                    .remote_urls = {},
                    .permissions = {"core:default", "opener:default"}};
}

Result<PermissionTables> resolve_capability(const PermissionCatalogue& catalogue,
                                            const Capability& capability) {
  auto grants = grants_of(capability);
  if (!grants) return grants.error();
  Resolver resolver(catalogue, std::move(grants).value());
  for (const auto& name : capability.permissions) {
    // The capability's own names resolve with an empty owner group, so each of them must be
    // qualified.
    if (auto result = resolver.resolve(name, {}); !result) return result.error();
  }
  return std::move(resolver).take();
}

}  // namespace velmora::bridge
