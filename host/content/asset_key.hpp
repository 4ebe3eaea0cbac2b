// Turns a requested path into the key that the asset table stores it under.
#pragma once

#include <string>
#include <string_view>

namespace velmora::content {

// "/" and "\" both separate segments; empty and "." segments are dropped; ".." is kept
// literally (never resolved against its parent, so such a key matches no entry); the rest is
// joined with "/" behind a leading "/", without a trailing "/".
//   "main.js" -> "/main.js", "assets\x.svg" and "assets//x.svg" -> "/assets/x.svg",
//   "a/../main.js" -> "/a/../main.js".
// A Windows drive or device prefix ("C:", "\\server\share", "\\?\C:", "\\.\pipe") stays
// verbatim in front of the key, so the key does not begin with "/" and never matches.
std::string asset_key(std::string_view path);

}  // namespace velmora::content
