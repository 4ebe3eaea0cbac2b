/*
 * Identifies a content type from the leading bytes. sniff_content_type walks a fixed signature
 * table in order, where each entry is one or two byte pieces at fixed offsets, and returns the
 * type of the first entry that fits. If nothing fits, it falls back to sniff_html, which skips
 * leading whitespace and looks for a known opening tag, comparing ASCII letters without regard to
 * case. All tables are constexpr and the results are views of string literals, so the functions
 * share no state and can be called in any order.
 */
#include "content/sniff.hpp"

#include <array>
#include <string>

namespace velmora::content {
namespace {

using namespace std::string_view_literals;

// `bytes` must appear at `offset`.
struct Piece {
  std::size_t offset;
  std::string_view bytes;
};

// A signature is one piece, or two when the format puts a fixed tag after a variable field
// (RIFF containers carry their size before the form type).
struct Signature {
  // Checked first; if it does not fit, the && in matches never looks at the second piece.
  Piece first;
  Piece second;  // empty `bytes`: none
  std::string_view type;
};

// Checked in order; the first match wins.
constexpr std::array signatures{
    // Images
    Signature{{0, "\x89PNG\r\n\x1A\n"sv}, {}, "image/png"sv},
    Signature{{0, "\xFF\xD8\xFF"sv}, {}, "image/jpeg"sv},
    Signature{{0, "GIF87a"sv}, {}, "image/gif"sv},
    Signature{{0, "GIF89a"sv}, {}, "image/gif"sv},
    Signature{{0, "RIFF"sv}, {8, "WEBP"sv}, "image/webp"sv},
    Signature{{0, "BM"sv}, {6, "\0\0\0\0"sv}, "image/bmp"sv},  // reserved header fields are zero
    Signature{{0, "\0\0\1\0"sv}, {}, "image/vnd.microsoft.icon"sv},
    // Audio and video
    Signature{{4, "ftyp"sv}, {}, "video/mp4"sv},
    Signature{{0, "\x1A\x45\xDF\xA3"sv}, {}, "video/webm"sv},  // EBML: WebM and Matroska
    Signature{{0, "OggS"sv}, {}, "audio/ogg"sv},
    Signature{{0, "RIFF"sv}, {8, "WAVE"sv}, "audio/wav"sv},
    Signature{{0, "ID3"sv}, {}, "audio/mpeg"sv},
    Signature{{0, "\xFF\xFB"sv}, {}, "audio/mpeg"sv},  // MPEG audio frames without an ID3 tag
    Signature{{0, "\xFF\xF3"sv}, {}, "audio/mpeg"sv},
    Signature{{0, "\xFF\xF2"sv}, {}, "audio/mpeg"sv},
    Signature{{0, "fLaC"sv}, {}, "audio/flac"sv},
    // Archives
    Signature{{0, "PK\3\4"sv}, {}, "application/zip"sv},
    Signature{{0, "PK\5\6"sv}, {}, "application/zip"sv},  // empty archive
    Signature{{0, "\x1F\x8B"sv}, {}, "application/gzip"sv},
    Signature{{0, "7z\xBC\xAF\x27\x1C"sv}, {}, "application/x-7z-compressed"sv},
    Signature{{0, "Rar!\x1A\x07"sv}, {}, "application/vnd.rar"sv},
    Signature{{0, "BZh"sv}, {}, "application/x-bzip2"sv},
    Signature{{0, "\3757zXZ\0"sv}, {}, "application/x-xz"sv},  // \375 is FD, in octal
    // Documents
    Signature{{0, "%PDF-"sv}, {}, "application/pdf"sv},
    Signature{{0, "%!PS"sv}, {}, "application/postscript"sv},
    Signature{{0, "{\\rtf"sv}, {}, "application/rtf"sv},
    // Fonts
    Signature{{0, "wOFF"sv}, {}, "font/woff"sv},
    Signature{{0, "wOF2"sv}, {}, "font/woff2"sv},
    Signature{{0, "OTTO"sv}, {}, "font/otf"sv},
    Signature{{0, "\0\1\0\0\0"sv}, {}, "font/ttf"sv},
    // Executables
    Signature{{0, "\177ELF"sv}, {}, "application/x-executable"sv},
    Signature{{0, "MZ"sv}, {}, "application/vnd.microsoft.portable-executable"sv},
    Signature{{0, "\0asm"sv}, {}, "application/wasm"sv},
    // Text recognised by its first line
    Signature{{0, "<?xml"sv}, {}, "text/xml"sv},
    Signature{{0, "#!"sv}, {}, "text/x-shellscript"sv},
};

// Comparing sizes first keeps substr from throwing when the offset lies past the end, and rejects
// a match against a truncated tail. For example, a three-byte input tested for four bytes at
// offset 8 gives 3 >= 12, which is false.
bool has_piece(std::string_view bytes, const Piece& piece) {
  return bytes.size() >= piece.offset + piece.bytes.size() &&
         bytes.substr(piece.offset, piece.bytes.size()) == piece.bytes;
}

// A second piece with empty bytes counts as absent. The sv literals keep their full length,
// embedded zero bytes included, so a piece made only of zero bytes is not empty.
bool matches(const Signature& signature, std::string_view bytes) {
  return has_piece(bytes, signature.first) &&
         (signature.second.bytes.empty() || has_piece(bytes, signature.second));
}

// All entries are upper case because starts_with_ignoring_case upper-cases only the input. "<B"
// does not shadow "<BODY": for "<body>" the character after "<B" is "O", so that entry fails and
// "<BODY" matches later.
constexpr std::string_view html_openings[] = {"<!DOCTYPE HTML",
                                              "<HTML",
                                              "<HEAD",
                                              "<SCRIPT",
                                              "<IFRAME",
                                              "<H1",
                                              "<DIV",
                                              "<FONT",
                                              "<TABLE",
                                              "<A",
                                              "<STYLE",
                                              "<TITLE",
                                              "<B",
                                              "<BODY",
                                              "<BR",
                                              "<P",
                                              "<!--"};

// Changes only a to z; every other byte, including any at or above 0x80, passes through unchanged.
char ascii_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view upper_prefix) {
  if (text.size() < upper_prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < upper_prefix.size(); ++i) {
    if (ascii_upper(text[i]) != upper_prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool sniff_html(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of("\t\n\f\r ");
  // Empty or all-whitespace input has no start and is not HTML.
  if (start == std::string_view::npos) {
    return false;
  }
  const std::string_view text = bytes.substr(start);
  for (const std::string_view opening : html_openings) {
    // The size test guarantees that text[opening.size()] exists. So "<p" alone fails, while "
    // <p>" skips two spaces, matches "<P" and finds ">" after it.
    if (starts_with_ignoring_case(text, opening) && text.size() > opening.size()) {
      const char after = text[opening.size()];
      if (after == '>' || after == ' ') {
        return true;
      }
    }
  }
  return false;
}

std::optional<std::string_view> sniff_content_type(std::string_view bytes) {
  // Signatures are tried before HTML, so input that fits a table entry is never reported as
  // text/html. Empty input fits no entry, since every first piece has at least two bytes.
  for (const Signature& signature : signatures) {
    if (matches(signature, bytes)) {
      // The view points at a string literal with static storage, so it stays valid after the call.
      return signature.type;
    }
  }
  if (sniff_html(bytes)) {
    return "text/html";
  }
  return std::nullopt;
}

}  // namespace velmora::content
