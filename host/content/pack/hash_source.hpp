// Content-security-policy hash sources for the digests that travel with the asset table.
#pragma once

#include <string>
#include <string_view>

#include "common/result.hpp"

namespace velmora::content::pack {

// `text` with every CR LF pair replaced by a single LF (a lone CR stays).
std::string crlf_to_lf(std::string_view text);

// `text` with the HTML parser's newline handling: CR LF and lone CR both become LF. The
// browser hashes inline blocks after this step.
std::string html_newlines(std::string_view text);

// "'sha256-<padded standard base64 of SHA-256(text)>'", 53 characters.
Result<std::string> sha256_hash_source(std::string_view text);

}  // namespace velmora::content::pack
