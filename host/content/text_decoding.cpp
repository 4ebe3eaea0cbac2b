#include "content/text_decoding.hpp"

#include <optional>

namespace velmora::content {
namespace {

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

struct LeadByte {
  int continuation_count;    // bytes that must follow
  unsigned char second_min;  // range allowed for the first continuation byte, which rules
  unsigned char second_max;  // out overlongs, surrogates and code points above U+10FFFF
};

std::optional<LeadByte> classify_lead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return LeadByte{1, 0x80, 0xBF};
  if (b == 0xE0) return LeadByte{2, 0xA0, 0xBF};
  if (b == 0xED) return LeadByte{2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return LeadByte{2, 0x80, 0xBF};
  if (b == 0xF0) return LeadByte{3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return LeadByte{3, 0x80, 0xBF};
  if (b == 0xF4) return LeadByte{3, 0x80, 0x8F};
  return std::nullopt;  // a stray continuation byte, C0, C1 or F5..FF
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        out += static_cast<char>(*high * 16 + *low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += bytes[i++];
      continue;
    }
    const auto shape = classify_lead(lead);
    if (!shape) {
      out += replacement_character;
      ++i;
      continue;
    }
    // Consume continuation bytes while they fit; the first misfit ends the maximal subpart
    // and is examined again as the start of what follows.
    std::size_t next = i + 1;
    int needed = shape->continuation_count;
    unsigned char min = shape->second_min;
    unsigned char max = shape->second_max;
    while (needed > 0 && next < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[next]);
      if (b < min || b > max) break;
      ++next;
      --needed;
      min = 0x80;
      max = 0xBF;
    }
    if (needed == 0) {
      out.append(bytes.substr(i, next - i));
    } else {
      out += replacement_character;
    }
    i = next;
  }
  return out;
}

}  // namespace velmora::content
