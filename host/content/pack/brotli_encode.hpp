// Compression of one front-end file for the asset table.
#pragma once

#include <string>
#include <string_view>

#include "common/result.hpp"

namespace velmora::content::pack {

// One complete brotli stream of `plain`, at the highest quality (11) and a 22-bit window.
// The first byte's low four bits declare that window (0xB); small text files therefore start
// with 0x1B.
Result<std::string> brotli_compress(std::string_view plain);

}  // namespace velmora::content::pack
