// Decoding of request paths: percent escapes to bytes, bytes to valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace velmora::content {

// Every "%" followed by two hexadecimal digits (either case) becomes the byte they spell;
// any other "%" stays as it is, and so does "+" (a path is not a form body).
std::string percent_decode(std::string_view text);

// `bytes` read as UTF-8 with each invalid sequence replaced by U+FFFD; valid input comes
// back unchanged. One U+FFFD stands for each "maximal subpart" (Unicode Standard section
// 3.9; the WHATWG decoder does the same): the longest prefix of a well-formed sequence that
// the bytes begin with, or a single byte if no well-formed sequence starts there. So
// "\xE2\x82" followed by "A" gives one U+FFFD then "A", while "\xC0\xAF" (overlong) gives
// two, and a surrogate "\xED\xA0\x80" gives three, because \xA0 cannot follow \xED.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace velmora::content
