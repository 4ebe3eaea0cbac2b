/*
 * Prepares text as a browser would see it and turns its SHA-256 into a quoted CSP hash source,
 * using OpenSSL's one-shot digest and base64 block encoder.
 */
#include "content/pack/hash_source.hpp"

#include <openssl/evp.h>

#include <array>

namespace velmora::content::pack {

std::string crlf_to_lf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR is dropped only when an LF follows it, so "a\r\r\nb" becomes "a\r\nb".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;  // the LF that follows is kept
    }
    out += text[i];
  }
  return out;
}

std::string html_newlines(std::string_view text) {
  std::string out = crlf_to_lf(text);
  for (char& c : out) {
    if (c == '\r') c = '\n';
  }
  return out;
}

Result<std::string> sha256_hash_source(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int digest_size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &digest_size, EVP_sha256(), nullptr) !=
      1) {
    return Error{"SHA-256 computation failed"};
  }
  // 4 output characters per 3 input bytes, plus the terminating NUL EVP_EncodeBlock writes.
  std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64{};
  // EVP_EncodeBlock pads to a multiple of four, so the 32-byte digest yields 44 characters and the
  // whole source 53.
  const int length = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digest_size));
  return "'sha256-" + std::string(reinterpret_cast<const char*>(base64.data()), length) + "'";
}

}  // namespace velmora::content::pack
