/*
 * Renders the per-run key as lowercase hex digits and compares a page's text against that
 * rendering.
 */
#include "shell/run_key.hpp"

namespace velmora::shell {

std::string run_key_text(const RunKey& key) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t byte : key) {
    // High nibble first: byte 0x3a gives '3' then 'a', so each byte adds two digits.
    out += digits[byte >> 4];
    out += digits[byte & 0xf];
  }
  return out;
}

bool run_key_matches(const RunKey& key, std::string_view text) {
  const std::string expected = run_key_text(key);
  if (text.size() != expected.size()) return false;
  unsigned difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Differences are OR-ed together over every byte instead of stopping at the first mismatch.
    difference |= static_cast<unsigned>(expected[i] ^ text[i]);
  }
  return difference == 0;
}

}  // namespace velmora::shell
