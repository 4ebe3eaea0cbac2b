// Wildcard patterns for window labels, web view labels and URL scopes.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.hpp"

namespace velmora::bridge {

// The usual wildcard syntax, matched against the whole text, letter case counting:
//   *       any run of bytes, "/" and a leading "." included;
//   ?       exactly one byte;
//   [...]   one byte from a set: single bytes and ranges ("[a-z]"), negated by a leading
//           "!" or "^"; a "]" right after the opening (or after the negation) is a member,
//           as is a "-" in first or last place; ranges compare byte values;
//   \c      the byte c itself, outside and inside sets.
// Matching works on bytes: UTF-8 text compares byte-wise, so "?" matches one byte of a
// multi-byte letter and a set holding a non-ASCII letter holds each of its bytes.
// A pattern is compiled once; matching takes time proportional to pattern times text length
// at worst, whatever the pattern.
class Glob {
 public:
  // Fails, naming the pattern, on an unclosed "[" or a trailing lone backslash.
  static Result<Glob> compile(std::string_view pattern);

  bool matches(std::string_view text) const;
  const std::string& pattern() const { return pattern_; }

  // Globs with the same pattern text behave the same.
  friend bool operator==(const Glob& a, const Glob& b) { return a.pattern_ == b.pattern_; }

 private:
  // Either a star or one byte out of a set (a literal is a set of one).
  struct Token {
    bool star = false;
    std::bitset<256> bytes;
  };

  Glob(std::string pattern, std::vector<Token> tokens)
      : pattern_(std::move(pattern)), tokens_(std::move(tokens)) {}

  std::string pattern_;
  std::vector<Token> tokens_;
};

}  // namespace velmora::bridge
