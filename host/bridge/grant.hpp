// One permission to run one command, and where a call comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/glob.hpp"

namespace velmora::bridge {

// Serves pages loaded from the program's own content.
struct LocalContext {
  bool operator==(const LocalContext&) const = default;
};

// Serves pages from elsewhere whose URL matches the pattern.
struct RemoteContext {
  Glob url;

  bool operator==(const RemoteContext&) const = default;
};

using ExecutionContext = std::variant<LocalContext, RemoteContext>;

struct CommandGrant {
  // Key into the command-scope table for scope data that applies to this grant alone.
  std::optional<std::uint64_t> scope_id;
  // The grant applies when the calling window's label matches one of `windows` or the
  // calling web view's label matches one of `webviews`.
  std::vector<Glob> windows;
  std::vector<Glob> webviews;
  ExecutionContext context;

  bool operator==(const CommandGrant&) const = default;
};

// Local: the calling page was loaded from the program's own content. `url` is the page's
// address either way.
struct CallerOrigin {
  bool local = false;
  std::string url;
};

// Whether a grant with this context may serve a caller from this origin.
bool context_matches(const ExecutionContext& context, const CallerOrigin& origin);

}  // namespace velmora::bridge
