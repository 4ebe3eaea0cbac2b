// Semantic versions ("MAJOR.MINOR.PATCH[-pre.release][+build.labels]").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace velmora::config {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated labels after "-"
  std::vector<std::string> build;        // dot-separated labels after "+"

  bool operator==(const SemVer&) const = default;
};

// Parses strictly: three decimal numbers without leading zeros, then optional labels made of
// ASCII letters, digits and hyphens. Anything else is an error naming the text.
Result<SemVer> parse_semver(std::string_view text);

}  // namespace velmora::config
