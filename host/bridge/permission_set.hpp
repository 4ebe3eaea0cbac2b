// The permission data that gates every page invocation: which command keys a page may
// invoke, from which windows and origins, and the scope data that commands read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/capability.hpp"
#include "bridge/catalogue.hpp"
#include "bridge/grant.hpp"
#include "bridge/permission_tables.hpp"
#include "bridge/scope.hpp"
#include "common/result.hpp"

namespace velmora::bridge {

class PermissionSet {
 public:
  explicit PermissionSet(PermissionTables tables, PermissionCatalogue catalogue = {})
      : tables_(std::move(tables)), catalogue_(std::move(catalogue)) {}

  // The built-in catalogue with the built-in capability resolved against it.
  static Result<PermissionSet> built_in();

  // The capability resolved against the catalogue (see resolve_capability), which the set
  // keeps a copy of.
  static Result<PermissionSet> resolve(const PermissionCatalogue& catalogue,
                                       const Capability& capability);

  // The grants that let this caller run the command, or nothing when none does. A denial
  // whose context serves the caller's origin wins over every grant.
  std::optional<std::vector<CommandGrant>> resolve_access(std::string_view key,
                                                          std::string_view window_label,
                                                          std::string_view webview_label,
                                                          const CallerOrigin& origin) const;

  bool own_commands_declared() const { return tables_.own_commands_declared; }
  // The plugin's global scope (kOwnCommandsScopeKey for the program's own commands).
  const ScopeSet* global_scope(std::string_view plugin) const;
  const ScopeSet* command_scope(std::uint64_t id) const;

  const GrantTable& allowed() const { return tables_.allowed; }
  const GrantTable& denied() const { return tables_.denied; }
  const CommandScopeTable& command_scopes() const { return tables_.command_scopes; }
  const GlobalScopeTable& global_scopes() const { return tables_.global_scopes; }
  const PermissionCatalogue& catalogue() const { return catalogue_; }

 private:
  PermissionTables tables_;
  PermissionCatalogue catalogue_;
};

}  // namespace velmora::bridge
