/*
 * Checks that classify_origin marks a URL as local only when it is the private content origin or
 * its loopback form, and that it returns the URL text unchanged in every case. A table covers the
 * private form with paths, queries, fragments and mixed letter case, and the loopback form under
 * http and https. It also covers look-alikes with other hosts, user info, ports, trailing dots,
 * backslashes or altered scheme separators, and garbage input. A second test shows that the
 * loopback form counts only for registered schemes, while the private form needs no registered
 * scheme.
 */
#include "bridge/origin_rules.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace velmora::bridge {
namespace {

// The origin has no trailing slash, yet the table accepts the private URL both with and without
// one.
constexpr std::string_view kContentOrigin = "velmora://localhost";
constexpr std::array<std::string_view, 1> kSchemes = {"velmora"};

struct OriginCase {
  std::string_view url;
  bool local;
};

TEST(ClassifyOrigin, Table) {
  const OriginCase cases[] = {
      // The private origin, with any path, query or fragment, in any letter case.
      {"velmora://localhost/", true},
      {"velmora://localhost", true},
      {"velmora://localhost/index.html?x=1#top", true},
      {"velmora://localhost?x", true},
      {"velmora://localhost#top", true},
      {"VELMORA://LocalHost/", true},
      // The same origin in the form other web views give it.
      {"http://velmora.localhost/", true},
      {"https://velmora.localhost/main.js", true},
      {"HTTP://Velmora.LOCALHOST", true},
      // Look-alikes: other hosts, user info, ports.
      {"velmora://localhost.evil.test/", false},
      {"velmora://localhost@x/", false},
      {"velmora://user@localhost/", false},
      {"velmora://localhost:81/", false},
      {"velmora://localhost:/", false},
      {"velmora://localhost./", false},
      {"velmora://localhost\\evil/", false},
      {"velmora://other/", false},
      {"http://velmora.localhost.evil/", false},
      {"http://velmora.localhost:8080/", false},
      {"http://user@velmora.localhost/", false},
      {"http://evil.velmora.localhost/", false},
      {"http://other.localhost/", false},
      {"ftp://velmora.localhost/", false},
      {"http://localhost/", false},
      {"https://example.com/", false},
      // Other shapes of the scheme, and garbage.
      {"velmora:localhost/", false},
      {"velmora:/localhost/", false},
      {"velmora:///localhost/", false},
      {" velmora://localhost/", false},
      {"velmora.localhost", false},
      {"://localhost/", false},
      {"about:blank", false},
      {"", false},
      {"\xFF\xFE garbage", false},
  };
  // The table rows have no names, so SCOPED_TRACE tags each failure with the URL under test.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto origin = classify_origin(c.url, kContentOrigin, kSchemes);
    EXPECT_EQ(origin.local, c.local);
    // The URL is passed through as given, even for rejected input, empty input or invalid UTF-8.
    EXPECT_EQ(origin.url, c.url);
  }
}

TEST(ClassifyOrigin, LoopbackFormNeedsARegisteredScheme) {
  EXPECT_FALSE(classify_origin("http://velmora.localhost/", kContentOrigin, {}).local);
  EXPECT_TRUE(classify_origin("velmora://localhost/", kContentOrigin, {}).local);
  // An empty entry in the scheme list must not make the bare host .localhost local, as the last
  // check shows; extra still works beside it.
  constexpr std::array<std::string_view, 2> schemes = {"", "extra"};
  EXPECT_TRUE(classify_origin("https://extra.localhost/", kContentOrigin, schemes).local);
  EXPECT_FALSE(classify_origin("https://.localhost/", kContentOrigin, schemes).local);
}

}  // namespace
}  // namespace velmora::bridge
