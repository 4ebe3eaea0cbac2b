/*
 * Checks that parse_semver accepts well-formed versions, with pre-release and build labels split
 * at dots and a major number as large as an unsigned 64-bit integer allows, and rejects malformed
 * text with a message that quotes the input.
 */
#include "config/semver.hpp"

#include <gtest/gtest.h>

namespace velmora::config {
namespace {

TEST(SemVer, ParsesVersionsWithAndWithoutLabels) {
  struct Case {
    const char* text;
    SemVer expected;
  };
  const Case cases[] = {
      {"0.1.0", {0, 1, 0, {}, {}}},
      {"1.2.3-alpha.1", {1, 2, 3, {"alpha", "1"}, {}}},
      {"1.2.3+build.5", {1, 2, 3, {}, {"build", "5"}}},
      {"10.20.30-rc-1+exp.sha.5114f85", {10, 20, 30, {"rc-1"}, {"exp", "sha", "5114f85"}}},
      {"18446744073709551615.0.0", {18446744073709551615ull, 0, 0, {}, {}}},
  };
  for (const auto& c : cases) {
    auto parsed = parse_semver(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed.value(), c.expected) << c.text;
  }
}

TEST(SemVer, RejectsMalformedTextNamingIt) {
  for (const char* text :
       {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1..3", "1.2.3-", "1.2.3+", "1.2.3-a..b",
        "1.2.3-01", "1.2.3-a b", " 1.2.3", "18446744073709551616.0.0", "-1.2.3"}) {
    auto parsed = parse_semver(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().message, std::string("invalid version \"") + text + "\"");
  }
}

}  // namespace
}  // namespace velmora::config
