// Decoding of one stored brotli stream (RFC 7932), any window size.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace velmora::content {

// The plain bytes, or nothing when `stream` is not exactly one complete, valid brotli
// stream (corrupt, truncated, or followed by extra bytes).
std::optional<std::string> brotli_decompress(std::span<const unsigned char> stream);

}  // namespace velmora::content
