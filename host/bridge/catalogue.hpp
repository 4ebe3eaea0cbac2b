// Every permission that the shell's built-in command groups and the opener define, as data.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/scope.hpp"

namespace velmora::bridge {

struct Permission {
  std::string identifier;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::vector<ScopeValue>> scope_allow;
  std::optional<std::vector<ScopeValue>> scope_deny;

  bool operator==(const Permission&) const = default;
};

// A named list of permission names. A member without a group key ("allow-title") belongs to
// the set's own group; a qualified one ("core:window:default") may name any group.
struct NamedSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> members;

  bool operator==(const NamedSet&) const = default;
};

struct PermissionGroup {
  NamedSet default_set;  // identifier "default"
  std::map<std::string, Permission, std::less<>> permissions;
  std::map<std::string, NamedSet, std::less<>> permission_sets;

  bool operator==(const PermissionGroup&) const = default;
};

// Group key ("core:window", "opener") to group, in byte order of the keys.
using PermissionCatalogue = std::map<std::string, PermissionGroup, std::less<>>;

// The plugin whose command keys a group's permissions produce: "core:window" serves
// "window"; any other group key serves the plugin of the same name ("opener").
std::string_view plugin_of_group(std::string_view group_key);

// "allow-" or "deny-" plus the command name with every "_" turned into "-".
std::string allow_identifier(std::string_view command);
std::string deny_identifier(std::string_view command);

// The catalogue built into the program: 11 groups, 333 permissions.
PermissionCatalogue built_in_catalogue();

}  // namespace velmora::bridge
