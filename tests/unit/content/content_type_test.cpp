/*
 * Tests how content types are chosen: sniff_content_type matches leading byte signatures,
 * sniff_html applies the opening-tag rule, and content_type_for combines the sniffer with an
 * extension table. Each rule runs as a parameterised suite with a PrintTo that escapes raw bytes
 * so case names and failures stay readable. The content_type_for cases fix the order of decisions:
 * ".svg" paths first, then a sniffed type, then the extension, then text/html.
 */
#include "content/content_type.hpp"

#include <gtest/gtest.h>

#include <string>

#include "content/sniff.hpp"
#include "print_helpers.hpp"

namespace velmora::content {
namespace {

using namespace std::string_literals;

struct SniffCase {
  std::string bytes;
  // A null type means the case expects no match at all.
  const char* type;  // nullptr: no signature matches
};

// Signatures contain NUL and high bytes, and escaped prints each of them as \xHH.
void PrintTo(const SniffCase& c, std::ostream* out) {
  *out << escaped(c.bytes);
}

class SniffTest : public ::testing::TestWithParam<SniffCase> {};

TEST_P(SniffTest, RecognisesSignature) {
  const auto type = sniff_content_type(GetParam().bytes);
  if (GetParam().type == nullptr) {
    // GoogleTest only builds the message when the check fails, that is when type holds a value, so
    // dereferencing it here cannot touch an empty optional.
    EXPECT_FALSE(type.has_value()) << *type;
  } else {
    // value_or turns an unexpected miss into "(none)" in the failure message instead of throwing
    // bad_optional_access.
    EXPECT_EQ(type.value_or("(none)"), GetParam().type);
  }
}

// The byte strings use the s literal so embedded NULs stay part of the value; "\0\0\1\0..." as a
// plain literal would end at its first byte. Among the near misses, "\x89PNG" is too short for its
// signature, the RIFF case names a form other than WEBP or WAVE, " <?xml" has a leading space and
// the empty string matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Signatures, SniffTest,
    ::testing::Values(
        SniffCase{"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "image/png"},
        SniffCase{"\xFF\xD8\xFF\xE0"s, "image/jpeg"}, SniffCase{"GIF89a\x01\x00"s, "image/gif"},
        SniffCase{"GIF87a"s, "image/gif"}, SniffCase{"RIFF\x24\0\0\0WEBPVP8 "s, "image/webp"},
        SniffCase{"BM\x36\0\0\0\0\0\0\0\x36\0"s, "image/bmp"},
        SniffCase{"\0\0\1\0\1\0\x10\x10"s, "image/vnd.microsoft.icon"},
        SniffCase{"\0\0\0\040ftypisom"s, "video/mp4"},
        SniffCase{"\x1A\x45\xDF\xA3\x9F\x42\x86"s, "video/webm"},
        SniffCase{"OggS\0\2"s, "audio/ogg"}, SniffCase{"RIFF\x24\0\0\0WAVEfmt "s, "audio/wav"},
        SniffCase{"ID3\3\0"s, "audio/mpeg"}, SniffCase{"\xFF\xFB\x90\x64"s, "audio/mpeg"},
        SniffCase{"fLaC\0\0\0\x22"s, "audio/flac"}, SniffCase{"PK\3\4\x14\0"s, "application/zip"},
        SniffCase{"PK\5\6"s, "application/zip"}, SniffCase{"\x1F\x8B\x08\0"s, "application/gzip"},
        SniffCase{"7z\xBC\xAF\x27\x1C\0\4"s, "application/x-7z-compressed"},
        SniffCase{"Rar!\x1A\x07\x01\0"s, "application/vnd.rar"},
        SniffCase{"BZh91AY&SY"s, "application/x-bzip2"},
        SniffCase{"\3757zXZ\0\0"s, "application/x-xz"},  // octal: \375 is FD
        SniffCase{"%PDF-1.7\n"s, "application/pdf"},
        SniffCase{"%!PS-Adobe-3.0\n"s, "application/postscript"},
        SniffCase{"{\\rtf1\\ansi"s, "application/rtf"}, SniffCase{"wOFF\0\1\0\0"s, "font/woff"},
        SniffCase{"wOF2\0\1\0\0"s, "font/woff2"}, SniffCase{"OTTO\0\x0A"s, "font/otf"},
        SniffCase{"\0\1\0\0\0\x0F\0\x80"s, "font/ttf"},
        SniffCase{"\177ELF\2\1\1"s, "application/x-executable"},
        SniffCase{"MZ\x90\0"s, "application/vnd.microsoft.portable-executable"},
        SniffCase{"\0asm\1\0\0\0"s, "application/wasm"},
        SniffCase{"<?xml version=\"1.0\"?>\n<svg/>"s, "text/xml"},
        SniffCase{"#!/bin/sh\necho hi\n"s, "text/x-shellscript"},
        SniffCase{"<!DOCTYPE html>\r\n<html>"s, "text/html"},
        // Near misses: too short, a variable field in the wrong form, or plain text.
        SniffCase{"\x89PNG"s, nullptr}, SniffCase{"RIFF\x24\0\0\0AVI "s, nullptr},
        SniffCase{"BMW makes cars"s, nullptr}, SniffCase{"ftyp"s, nullptr},
        SniffCase{" <?xml"s, nullptr}, SniffCase{"body { color: red; }"s, nullptr},
        SniffCase{""s, nullptr}));

// One input for sniff_html and whether it must count as HTML.
struct HtmlCase {
  std::string bytes;
  bool html;
};

void PrintTo(const HtmlCase& c, std::ostream* out) {
  *out << escaped(c.bytes);
}

class SniffHtmlTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(SniffHtmlTest, AppliesTheOpeningTagRule) {
  EXPECT_EQ(sniff_html(GetParam().bytes), GetParam().html);
}

// After skipping leading TAB, LF, FF, CR and space, a listed opening matches without regard to
// letter case, but only if ">" or a plain space follows it. So "<p\t>", "<p/>" and "<h1" at the
// end of input are false, and "<!DOCTYPE  html>" fails because the second space falls where "HTML"
// must start. Vertical tab and a byte-order mark are not skipped.
INSTANTIATE_TEST_SUITE_P(
    Openings, SniffHtmlTest,
    ::testing::Values(
        // Every listed opening, followed by ">" or a space.
        HtmlCase{"<!DOCTYPE HTML>", true}, HtmlCase{"<HTML>", true}, HtmlCase{"<HEAD>", true},
        HtmlCase{"<SCRIPT>", true}, HtmlCase{"<IFRAME ", true}, HtmlCase{"<H1>", true},
        HtmlCase{"<DIV ", true}, HtmlCase{"<FONT>", true}, HtmlCase{"<TABLE>", true},
        HtmlCase{"<A href=x>", true}, HtmlCase{"<STYLE>", true}, HtmlCase{"<TITLE>", true},
        HtmlCase{"<B>", true}, HtmlCase{"<BODY>", true}, HtmlCase{"<BR>", true},
        HtmlCase{"<P>", true}, HtmlCase{"<!-- note -->", true}, HtmlCase{"<!-->", true},
        // Letters in any case; leading TAB, LF, FF, CR and space are skipped.
        HtmlCase{"<!doctype html>", true}, HtmlCase{"<BoDy>", true}, HtmlCase{"\t\n\f\r <p>", true},
        // The character after the tag decides: not another letter, not a different space.
        HtmlCase{"<Bx>", false}, HtmlCase{"<bold>", false}, HtmlCase{"<p\t>", false},
        HtmlCase{"<p\n", false}, HtmlCase{"<p/>", false}, HtmlCase{"<h1", false},
        HtmlCase{"<!DOCTYPE HTMLX>", false}, HtmlCase{"<!DOCTYPE  html>", false},
        // Other leading characters, including vertical tab and a byte-order mark.
        HtmlCase{"\v<p>", false}, HtmlCase{"\xEF\xBB\xBF<p>", false}, HtmlCase{"x<p>", false},
        HtmlCase{"<svg>", false}, HtmlCase{"", false}, HtmlCase{"   ", false}));

// A path and its bytes, as passed to content_type_for, with the expected type.
struct TypeCase {
  const char* path;
  std::string bytes;
  const char* type;
};

void PrintTo(const TypeCase& c, std::ostream* out) {
  *out << c.path;
}

class ContentTypeTest : public ::testing::TestWithParam<TypeCase> {};

// content_type_for sees both the path and the bytes, so one path can map to different types
// depending on content.
TEST_P(ContentTypeTest, ChoosesType) {
  EXPECT_EQ(content_type_for(GetParam().path, GetParam().bytes), GetParam().type);
}

// page sniffs as HTML and png carries the eight-byte PNG signature, so each overrides the type an
// extension would give.
const std::string page = "<!DOCTYPE html>\r\n<html></html>";
const std::string png = "\x89PNG\r\n\x1A\n"s;

// Worked cases: "image.js" holding png gives image/png because the sniffer wins, "archive.tar.gz"
// gives text/html because only the last extension counts and ".gz" is not listed, and "logo.SVG"
// gives text/xml because the uppercase ".SVG" does not skip the sniffer, which then finds the XML
// prolog.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentTypeTest,
    ::testing::Values(
        // The extension table, when the sniffer recognises nothing.
        TypeCase{"styles.css", "b{}", "text/css"}, TypeCase{"a.less", "", "text/css"},
        TypeCase{"a.sass", "", "text/css"}, TypeCase{"a.styl", "", "text/css"},
        TypeCase{"a.csv", "1,2", "text/csv"}, TypeCase{"a.html", "hi", "text/html"},
        TypeCase{"a.ico", "", "image/vnd.microsoft.icon"},
        TypeCase{"main.js", "let a;", "text/javascript"}, TypeCase{"a.mjs", "", "text/javascript"},
        TypeCase{"a.json", "{}", "application/json"},
        TypeCase{"a.jsonld", "{}", "application/ld+json"}, TypeCase{"a.mp4", "", "video/mp4"},
        TypeCase{"a.bin", "", "application/octet-stream"}, TypeCase{"a.rtf", "", "application/rtf"},
        TypeCase{"a.svg", "", "image/svg+xml"}, TypeCase{"a.txt", "words", "text/plain"},
        // Anything else, case differences, no dot, or a dot in a folder name: text/html.
        TypeCase{"a.png", "", "text/html"}, TypeCase{"main.JS", "", "text/html"},
        TypeCase{"index", "", "text/html"}, TypeCase{"a.", "", "text/html"},
        TypeCase{"v1.2/readme", "", "text/html"}, TypeCase{"archive.tar.gz", "", "text/html"},
        // A sniffed type wins over the extension...
        TypeCase{"missing.png", page, "text/html"}, TypeCase{"image.js", png, "image/png"},
        TypeCase{"main.js", "#!/usr/bin/env node\n", "text/x-shellscript"},
        // ...except for ".svg" paths, which skip the sniffer.
        TypeCase{"missing.svg", page, "image/svg+xml"},
        TypeCase{"logo.svg", "<?xml version=\"1.0\"?><svg/>", "image/svg+xml"},
        TypeCase{"logo.SVG", "<?xml version=\"1.0\"?><svg/>", "text/xml"}));

}  // namespace
}  // namespace velmora::content
