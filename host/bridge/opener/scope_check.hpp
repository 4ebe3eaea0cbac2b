// The opener's scope: which addresses and paths a page may hand to the system, and for which
// program. Entries come from the permission set as maps:
//   {"url": <glob>, "app"?: ...}   or   {"path": <glob>, "app"?: ...}
// "app" absent: the entry matches only when no program is named; true/false: any program, or
// never; a text: exactly that program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/scope.hpp"
#include "common/result.hpp"

namespace velmora::bridge::opener {

struct ScopeEntries {
  std::vector<ScopeValue> allow;
  std::vector<ScopeValue> deny;
};

// Fails with "Not allowed to open url {url}" (plus " with {program}") unless an allow entry
// and no deny entry matches.
Result<void> check_url(const ScopeEntries& scope, std::string_view url,
                       const std::optional<std::string>& program);

// The same for paths: "Not allowed to open path {path}" (plus " with {program}").
Result<void> check_path(const ScopeEntries& scope, std::string_view path,
                        const std::optional<std::string>& program);

}  // namespace velmora::bridge::opener
