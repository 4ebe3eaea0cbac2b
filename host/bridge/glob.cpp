#include "bridge/glob.hpp"

#include <cstddef>
#include <optional>

namespace velmora::bridge {
namespace {

Error pattern_error(std::string_view pattern, std::string_view problem) {
  return Error{"glob pattern \"" + std::string(pattern) + "\" " + std::string(problem)};
}

unsigned char byte_at(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// Reads one member of a bracket expression at `i`, a backslash taking the next byte as it
// is. Nothing when the pattern ends first.
std::optional<unsigned char> read_member(std::string_view pattern, std::size_t& i) {
  if (pattern[i] == '\\') {
    if (i + 1 >= pattern.size()) return std::nullopt;
    i += 2;
    return byte_at(pattern, i - 1);
  }
  ++i;
  return byte_at(pattern, i - 1);
}

// Parses the bracket expression whose "[" lies just before `i`; leaves `i` after its "]".
std::optional<std::bitset<256>> read_set(std::string_view pattern, std::size_t& i) {
  std::bitset<256> members;
  bool negated = false;
  if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) {
    negated = true;
    ++i;
  }
  for (bool first = true;; first = false) {
    if (i >= pattern.size()) return std::nullopt;
    if (pattern[i] == ']' && !first) {
      ++i;
      break;
    }
    const auto low = read_member(pattern, i);
    if (!low) return std::nullopt;
    // "-" between two members makes a range; in first or last place it is a member.
    if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
      ++i;
      const auto high = read_member(pattern, i);
      if (!high) return std::nullopt;
      for (unsigned c = *low; c <= *high; ++c) members.set(c);
    } else {
      members.set(*low);
    }
  }
  if (negated) members.flip();
  return members;
}

}  // namespace

Result<Glob> Glob::compile(std::string_view pattern) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    Token token;
    if (c == '*') {
      ++i;
      // A run of stars means the same as one; keeping one keeps matching linear per star.
      if (!tokens.empty() && tokens.back().star) continue;
      token.star = true;
    } else if (c == '?') {
      ++i;
      token.bytes.set();
    } else if (c == '[') {
      ++i;
      auto set = read_set(pattern, i);
      if (!set) return pattern_error(pattern, "has an unclosed \"[\"");
      token.bytes = *set;
    } else if (c == '\\') {
      if (i + 1 >= pattern.size()) return pattern_error(pattern, "ends in a lone backslash");
      token.bytes.set(byte_at(pattern, i + 1));
      i += 2;
    } else {
      token.bytes.set(byte_at(pattern, i));
      ++i;
    }
    tokens.push_back(token);
  }
  return Glob(std::string(pattern), std::move(tokens));
}

// Greedy match that, on a mismatch, returns to the last star and lets it take one byte
// more. Earlier stars never need revisiting: whatever the last star can reach, it reaches
// from any start at least as far left, so the work stays within pattern times text length.
bool Glob::matches(std::string_view text) const {
  std::size_t t = 0;
  std::size_t p = 0;
  std::optional<std::size_t> last_star;
  std::size_t star_text = 0;  // where the text stood when the last star was met
  while (t < text.size()) {
    if (p < tokens_.size() && tokens_[p].star) {
      last_star = p++;
      star_text = t;
    } else if (p < tokens_.size() && tokens_[p].bytes.test(byte_at(text, t))) {
      ++p;
      ++t;
    } else if (last_star) {
      p = *last_star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < tokens_.size() && tokens_[p].star) ++p;
  return p == tokens_.size();
}

}  // namespace velmora::bridge
