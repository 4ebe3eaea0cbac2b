// Readable GoogleTest output (and test names) for the values compared in tests.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "content/asset_table.hpp"
#include "content/pack/inline_blocks.hpp"

namespace velmora::content {

// Printable ASCII as is, every other byte as \xHH.
inline std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

inline void PrintTo(const DigestSource& digest, std::ostream* out) {
  *out << (digest.kind == DigestKind::script ? "script " : "style ") << digest.source;
}

namespace pack {

inline void PrintTo(const InlineBlock& block, std::ostream* out) {
  *out << (block.kind == DigestKind::script ? "script " : "style ") << escaped(block.text);
}

}  // namespace pack
}  // namespace velmora::content
