// Scope data that a permission attaches to commands. The gate never reads it; the command
// that owns it does (the opener, for instance, checks URLs against its "url" entries).
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace velmora::bridge {

// A JSON-like tree; nlohmann::json keeps its objects ordered by key.
using ScopeValue = nlohmann::json;

struct ScopeSet {
  std::vector<ScopeValue> allow;
  std::vector<ScopeValue> deny;

  bool operator==(const ScopeSet&) const = default;
};

}  // namespace velmora::bridge
