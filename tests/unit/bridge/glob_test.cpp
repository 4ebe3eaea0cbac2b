#include "bridge/glob.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#ifdef __linux__
#include <fnmatch.h>
#endif

namespace velmora::bridge {
namespace {

Glob compiled(std::string_view pattern) {
  auto glob = Glob::compile(pattern);
  EXPECT_TRUE(glob.ok()) << pattern;
  return glob.ok() ? std::move(glob).value() : Glob::compile("").value();
}

struct MatchCase {
  std::string_view pattern;
  std::string_view text;
  bool matches;
};

TEST(Glob, MatchesTable) {
  const MatchCase cases[] = {
      // Whole text, case-sensitive: a window pattern names exactly one label.
      {"main", "main", true},
      {"main", "Main", false},
      {"main", "main2", false},
      {"main", "mai", false},
      {"main", "", false},
      {"main", " main", false},
      {"", "", true},
      {"", "a", false},
      // "*" crosses "/" and takes a leading ".".
      {"*", "", true},
      {"*", ".hidden", true},
      {"*", "a/b/c", true},
      {"*.txt", ".txt", true},
      {"*.txt", "dir/.txt", true},
      {"http://*", "http://example.com/a?b#c", true},
      {"http://*", "https://example.com", false},
      {"mailto:*", "mailto:", true},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "abc", true},
      {"a*b*c", "acb", false},
      {"*a*", "bab", true},
      {"**a", "a", true},
      {"a*", "a", true},
      {"*ab", "aab", true},
      {"*ab", "abb", false},
      // "?" is exactly one byte, "/" included.
      {"?", "a", true},
      {"?", "/", true},
      {"?", "", false},
      {"?", "ab", false},
      {"a?c", "a.c", true},
      // Sets, ranges and negation.
      {"[abc]", "b", true},
      {"[abc]", "d", false},
      {"[abc]", "", false},
      {"[a-c]x", "bx", true},
      {"[a-c]x", "dx", false},
      {"[!a]", "a", false},
      {"[!a]", "b", true},
      {"[!a]", "/", true},
      {"[^a]", "a", false},
      {"[^a]", "b", true},
      {"[]]", "]", true},
      {"[]a]", "a", true},
      {"[!]]", "]", false},
      {"[!]]", "a", true},
      {"[a-]", "-", true},
      {"[-a]", "-", true},
      {"[a-c-e]", "-", true},
      {"[a-c-e]", "d", false},
      {"[z-a]", "m", false},
      {"[\\]]", "]", true},
      {"[a\\-z]", "-", true},
      {"[a\\-z]", "m", false},
      {"[*?]", "*", true},
      {"[*?]", "a", false},
      // Backslash takes the next character literally.
      {"\\*", "*", true},
      {"\\*", "a", false},
      {"\\?", "?", true},
      {"\\?", "a", false},
      {"\\[a]", "[a]", true},
      {"\\a", "a", true},
      {"a\\\\b", "a\\b", true},
      // Bytes, not letters: a Hangul syllable is three bytes.
      {"\xED\x95\x9C*", "\xED\x95\x9C\xEA\xB5\xAD", true},
      {"?", "\xED\x95\x9C", false},
      {"???", "\xED\x95\x9C", true},
      {"[\xED\x95\x9C]", "\xED\x95\x9C", false},
      {"[\xED\x95\x9C]", "\x9C", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "pattern \"" << c.pattern << "\", text \"" << c.text << "\"");
    EXPECT_EQ(compiled(c.pattern).matches(c.text), c.matches);
  }
}

TEST(Glob, KeepsPatternText) {
  EXPECT_EQ(compiled("https://*").pattern(), "https://*");
}

TEST(Glob, RejectsMalformedPatternsNamingThem) {
  for (const std::string_view pattern :
       {"[", "[abc", "a[]", "[!]", "[^]", "a\\", "[a\\", "[a-", "[a-\\", "*[\\]"}) {
    SCOPED_TRACE(pattern);
    const auto glob = Glob::compile(pattern);
    ASSERT_FALSE(glob.ok());
    EXPECT_NE(glob.error().message.find("\"" + std::string(pattern) + "\""), std::string::npos)
        << glob.error().message;
  }
}

// Patterns that make a naive backtracking matcher take exponential time must finish at once;
// the test's time limit catches a regression.
TEST(Glob, ManyStarsStayFast) {
  const std::string text(200, 'a');
  std::string failing;
  std::string succeeding;
  for (int i = 0; i < 30; ++i) {
    failing += "a*";
    succeeding += "*a";
  }
  failing += "b";
  EXPECT_FALSE(compiled(failing).matches(text));
  EXPECT_TRUE(compiled(succeeding).matches(text));
  EXPECT_FALSE(compiled(succeeding).matches(std::string(29, 'a')));
}

#ifdef __linux__

// True when a bracket expression (as our compiler reads it) holds "[." "[:" or "[=": glibc
// reads those as collating symbols, character classes and equivalence classes, which our
// syntax does not have; we take the "[" as a member.
bool has_bracket_class(std::string_view pattern) {
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '\\') {
      i += 2;
      continue;
    }
    if (pattern[i++] != '[') continue;
    if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) ++i;
    for (bool first = true; i < pattern.size(); first = false) {
      const char c = pattern[i];
      if (c == ']' && !first) break;
      if (c == '\\') {
        i += 2;
        continue;
      }
      if (c == '[' && i + 1 < pattern.size()) {
        const char next = pattern[i + 1];
        if (next == '.' || next == ':' || next == '=') return true;
      }
      ++i;
    }
    ++i;
  }
  return false;
}

std::string random_string(std::mt19937& random, std::string_view alphabet, std::size_t max_size) {
  std::uniform_int_distribution<std::size_t> size(0, max_size);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out(size(random), ' ');
  for (auto& c : out) c = alphabet[pick(random)];
  return out;
}

// A text made from the pattern by dropping its syntax and filling the gaps, so that a fair
// share of the texts match.
std::string text_near(std::mt19937& random, std::string_view pattern, std::string_view alphabet) {
  std::string text;
  for (const char c : pattern) {
    if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      text += random_string(random, alphabet, c == '*' ? 3 : 1);
    } else {
      text += c;
    }
  }
  return text;
}

// Our matcher against glibc's fnmatch with no flags (so "*" and "?" cross "/" and a leading
// "." needs no literal match). The two differ only in what is excluded here:
//  - patterns we reject (an unclosed "[" or a trailing backslash), which glibc reads as
//    literal text or never matches;
//  - bracket classes such as "[[.a.]]", see has_bracket_class;
//  - with POSIXLY_CORRECT set, glibc no longer takes "^" as negation.
TEST(Glob, AgreesWithFnmatch) {
  if (std::getenv("POSIXLY_CORRECT") != nullptr) GTEST_SKIP() << "POSIXLY_CORRECT is set";
  constexpr std::string_view kPatternAlphabet = "ab/.*?[]!^-\\";
  constexpr std::string_view kTextAlphabet = "ab/.*?[]!^-\\";
  std::mt19937 random(20240611);
  int compared = 0;
  int matched = 0;
  for (int round = 0; round < 30000; ++round) {
    const auto pattern = random_string(random, kPatternAlphabet, 9);
    const auto glob = Glob::compile(pattern);
    if (!glob.ok() || has_bracket_class(pattern)) continue;
    for (int t = 0; t < 12; ++t) {
      const auto text = t % 2 == 0 ? random_string(random, kTextAlphabet, 8)
                                   : text_near(random, pattern, kTextAlphabet);
      const bool expected = fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
      ASSERT_EQ(glob.value().matches(text), expected)
          << "pattern \"" << pattern << "\", text \"" << text << "\"";
      ++compared;
      matched += expected ? 1 : 0;
    }
  }
  // Guards against a generator that only ever produces mismatches.
  EXPECT_GT(compared, 100000);
  EXPECT_GT(matched, compared / 20);
}

#endif

}  // namespace
}  // namespace velmora::bridge
