#include "content/text_decoding.hpp"

#include <gtest/gtest.h>

#include <string>

#include "print_helpers.hpp"

namespace velmora::content {
namespace {

using namespace std::string_literals;

struct DecodeCase {
  std::string input;
  std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << escaped(c.input);
}

class PercentDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecodeTest, DecodesOnlyWellFormedEscapes) {
  EXPECT_EQ(percent_decode(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, PercentDecodeTest,
    ::testing::Values(
        DecodeCase{"/%6Dain.js", "/main.js"}, DecodeCase{"%5c%5C", "\\\\"},  // either case
        DecodeCase{"%e2%82%ac", "\xE2\x82\xAC"},             // bytes, not characters
        DecodeCase{"%00", "\0"s}, DecodeCase{"a+b", "a+b"},  // "+" is not a space here
        DecodeCase{"100%", "100%"}, DecodeCase{"%4", "%4"}, DecodeCase{"%G1", "%G1"},
        DecodeCase{"%1G", "%1G"}, DecodeCase{"%%41", "%A"},  // the second "%" starts the escape
        DecodeCase{"%2541", "%41"}));                        // decoded once, not twice

class Utf8ReplacementTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8ReplacementTest, ReplacesEachMaximalSubpart) {
  EXPECT_EQ(to_valid_utf8(GetParam().input), GetParam().expected);
}

const std::string fffd = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8ReplacementTest,
    ::testing::Values(
        // Valid text passes unchanged, including the edges of each length.
        DecodeCase{"plain", "plain"}, DecodeCase{"\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},
        DecodeCase{"\xEC\x95\x88\xEB\x85\x95", "\xEC\x95\x88\xEB\x85\x95"},  // Korean
        DecodeCase{"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // Bytes that never start a sequence: one replacement each.
        DecodeCase{"\x80", fffd}, DecodeCase{"\xBF\x80", fffd + fffd},
        DecodeCase{"\xFF!", fffd + "!"}, DecodeCase{"\xF5\x80", fffd + fffd},
        // Overlong forms: C0/C1 never lead; E0 and F0 forbid low second bytes.
        DecodeCase{"\xC0\xAF", fffd + fffd}, DecodeCase{"\xE0\x80\xAF", fffd + fffd + fffd},
        DecodeCase{"\xF0\x80\x80\x80", fffd + fffd + fffd + fffd},
        // Surrogates (ED A0..BF) and code points above U+10FFFF (F4 90..).
        DecodeCase{"\xED\xA0\x80", fffd + fffd + fffd},
        DecodeCase{"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        // A truncated sequence is one maximal subpart, whatever ends it.
        DecodeCase{"\xE2\x82!", fffd + "!"}, DecodeCase{"\xE2\x82", fffd},
        DecodeCase{"\xF0\x9F\x98", fffd},
        DecodeCase{"\xF0\x9F\x98\xE2\x82\xAC", fffd + "\xE2\x82\xAC"},
        DecodeCase{"a\xC3", "a" + fffd}));

}  // namespace
}  // namespace velmora::content
