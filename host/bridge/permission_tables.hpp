// The resolved tables that a PermissionSet checks calls against.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/grant.hpp"
#include "bridge/scope.hpp"

namespace velmora::bridge {

// Keys compare byte for byte, so the maps are ordered by byte value.
using GrantTable = std::map<std::string, std::vector<CommandGrant>, std::less<>>;
using CommandScopeTable = std::map<std::uint64_t, ScopeSet>;
using GlobalScopeTable = std::map<std::string, ScopeSet, std::less<>>;

// The key under which the program's own commands would keep their global scope.
inline constexpr std::string_view kOwnCommandsScopeKey = "__app-acl__";

struct PermissionTables {
  GrantTable allowed = {};
  GrantTable denied = {};
  CommandScopeTable command_scopes = {};
  GlobalScopeTable global_scopes = {};
  // Whether the program declares permissions for its own commands; while false, its own
  // commands from a local page need no entry.
  bool own_commands_declared = false;
};

}  // namespace velmora::bridge
