// Short ways to write grants and origins in tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "bridge/grant.hpp"

namespace velmora::bridge::testing {

// A failed compile is reported as a non-fatal expectation that prints the pattern text, so the
// test keeps running and the output names the pattern that did not compile.
inline Glob glob(std::string_view pattern) {
  auto compiled = Glob::compile(pattern);
  EXPECT_TRUE(compiled.ok()) << pattern;
  return std::move(compiled).value();
}

// The patterns keep their given order, which matters because the tests compare grants as vectors
// and vector equality depends on order.
inline std::vector<Glob> globs(std::initializer_list<std::string_view> patterns) {
  std::vector<Glob> out;
  for (const auto pattern : patterns) out.push_back(glob(pattern));
  return out;
}

// With the defaults, local_grant({"main"}) is a local grant for windows matching main, with no web
// view patterns and no scope id.
inline CommandGrant local_grant(std::initializer_list<std::string_view> windows,
                                std::initializer_list<std::string_view> webviews = {},
                                std::optional<std::uint64_t> scope_id = std::nullopt) {
  return CommandGrant{scope_id, globs(windows), globs(webviews), LocalContext{}};
}

// The grants built here never carry a scope id or web view patterns; the URL is compiled as a
// pattern, the same way as the window names.
inline CommandGrant remote_grant(std::string_view url,
                                 std::initializer_list<std::string_view> windows) {
  return CommandGrant{std::nullopt, globs(windows), {}, RemoteContext{glob(url)}};
}

// One caller is on the private local origin and the other is an ordinary non-local page.
inline const CallerOrigin kLocalPage{true, "velmora://localhost/"};
inline const CallerOrigin kRemotePage{false, "https://example.com/"};

}  // namespace velmora::bridge::testing

namespace velmora::bridge {

// Readable failure output for grants.
inline void PrintTo(const CommandGrant& grant, std::ostream* out) {
  *out << "{scope " << (grant.scope_id ? std::to_string(*grant.scope_id) : "-") << ", windows";
  for (const auto& pattern : grant.windows) *out << " " << pattern.pattern();
  *out << ", webviews";
  for (const auto& pattern : grant.webviews) *out << " " << pattern.pattern();
  // Only a RemoteContext prints its URL pattern; any other context prints as local.
  if (const auto* remote = std::get_if<RemoteContext>(&grant.context)) {
    *out << ", remote " << remote->url.pattern() << "}";
  } else {
    *out << ", local}";
  }
}

}  // namespace velmora::bridge
