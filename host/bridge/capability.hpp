// A capability names the pages it serves and the permissions they get; resolving it against
// the catalogue gives the tables that calls are checked against.
#pragma once

#include <string>
#include <vector>

#include "bridge/catalogue.hpp"
#include "bridge/permission_tables.hpp"
#include "common/result.hpp"

namespace velmora::bridge {

// The windows and web views whose labels match, the origins served (the program's own
// content and/or remote URLs matching a pattern), and permission names such as
// "core:default" or "opener:allow-open-url".
struct Capability {
  std::vector<std::string> windows = {};
  std::vector<std::string> webviews = {};
  bool local = true;
  std::vector<std::string> remote_urls = {};
  std::vector<std::string> permissions = {};
};

// The program's single capability: the window `main`, local pages only, the default
// permissions of the built-in groups and of the opener.
Capability built_in_capability();

// Resolves each of the capability's permission names:
//  - "group:identifier" splits at the last ":"; "default" is the group's default set,
//    otherwise a permission set or a single permission of that group;
//  - a set's members are resolved in turn, an unqualified member within the set's group;
//    a name already reached is not followed again, which also ends cycles;
//  - a permission's allowed and denied commands become rows "plugin:P|C" (P the plugin
//    the group serves) holding one grant per origin context of the capability;
//  - a scope on a permission without commands joins the global scope of its plugin; a
//    scope on one with commands becomes a command scope whose id those grants carry.
// An unknown group or name, an unqualified name in the capability itself, or a window,
// web view or URL pattern that does not compile, is an error.
Result<PermissionTables> resolve_capability(const PermissionCatalogue& catalogue,
                                            const Capability& capability);

}  // namespace velmora::bridge
