#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/pack/hash_source.hpp"
#include "content/pack/inline_blocks.hpp"
#include "content/pack/packed_assets.hpp"
#include "packed_fixture.hpp"
#include "print_helpers.hpp"
#include "temp_folder.hpp"

namespace velmora::content::pack {
namespace {

using content::testing::PackedFixture;
using content::testing::TempFolder;

std::string every_byte_value() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

std::string incompressible(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::vector<std::string> keys_of(const PackedAssets& packed) {
  std::vector<std::string> keys;
  for (const PackedFile& file : packed.files) keys.push_back(file.key);
  return keys;
}

TEST(PackFolderTest, EveryFileRoundTripsByteForByte) {
  const std::string text = "line one\r\nline two\r\n\xEC\x95\x88";
  const std::string binary = every_byte_value();
  const std::string large = incompressible(200 * 1024);  // several metablocks, stored raw
  const PackedFixture fixture{{"index.html", text},
                              {"empty.txt", ""},
                              {"bin/all-bytes.bin", binary},
                              {"bin/noise.dat", large},
                              {"a/b/c/deep name.css", "p{}"}};

  const std::vector<std::string> sorted_keys{"/a/b/c/deep name.css", "/bin/all-bytes.bin",
                                             "/bin/noise.dat", "/empty.txt", "/index.html"};
  EXPECT_EQ(keys_of(fixture.packed()), sorted_keys);
  EXPECT_EQ(fixture.table().find("/index.html"), text);
  EXPECT_EQ(fixture.table().find("/empty.txt"), "");
  EXPECT_EQ(fixture.table().find("/bin/all-bytes.bin"), binary);
  EXPECT_EQ(fixture.table().find("/bin/noise.dat"), large);
  EXPECT_EQ(fixture.table().find("/a/b/c/deep name.css"), "p{}");
}

TEST(PackFolderTest, EveryStreamDeclaresA22BitWindow) {
  std::string page = "<!DOCTYPE html>\r\n";
  std::string script;
  for (int i = 0; i < 20; ++i) {
    page += "<p>line " + std::to_string(i) + "</p>\r\n";
    script += "console.log(" + std::to_string(i) + ");\r\n";
  }
  const PackedFixture fixture{{"index.html", page},
                              {"main.js", script},
                              {"empty.txt", ""},
                              {"noise.dat", incompressible(100 * 1024)}};
  for (const PackedFile& file : fixture.packed().files) {
    ASSERT_FALSE(file.stream.empty()) << file.key;
    const auto first = static_cast<unsigned char>(file.stream[0]);
    // The low four bits hold the window size (0xB: 22 bits); the upper ones already
    // describe the first block, so only a file that compresses into one block of less than
    // 64 KiB starts with exactly 0x1B (a tiny file is stored raw, behind other bits).
    EXPECT_EQ(first & 0x0F, 0x0B) << file.key;
    if (file.key == "/index.html" || file.key == "/main.js") {
      EXPECT_EQ(first, 0x1B) << file.key;
    }
  }
}

TEST(PackFolderTest, TakesRegularFilesOnly) {
  TempFolder folder;
  folder.write("index.html", "<p>x</p>");
  std::filesystem::create_directories(folder.path() / "empty-folder");
  std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "dangling");
  std::filesystem::create_directory_symlink(folder.path(), folder.path() / "loop");

  const Result<PackedAssets> packed = pack_folder(folder.path());
  ASSERT_TRUE(packed.ok()) << packed.error().message;
  EXPECT_EQ(keys_of(packed.value()), std::vector<std::string>{"/index.html"});
}

TEST(PackFolderTest, UnreadableFolderIsAnError) {
  TempFolder folder;
  folder.write("file.txt", "x");

  const Result<PackedAssets> missing = pack_folder(folder.path() / "no-such-folder");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("no-such-folder"), std::string::npos);

  const Result<PackedAssets> not_a_folder = pack_folder(folder.path() / "file.txt");
  ASSERT_FALSE(not_a_folder.ok());
  EXPECT_NE(not_a_folder.error().message.find("file.txt"), std::string::npos);
}

// Expected values come from outside this code: the FIPS 180-2 test vectors, and for the
// others `printf '<text>' | openssl dgst -sha256 -binary | base64`.
struct HashCase {
  std::string text;
  std::string source;
};

void PrintTo(const HashCase& c, std::ostream* out) {
  *out << escaped(c.text);
}

class HashSourceTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashSourceTest, MatchesIndependentDigest) {
  const Result<std::string> source = sha256_hash_source(GetParam().text);
  ASSERT_TRUE(source.ok());
  EXPECT_EQ(source.value(), GetParam().source);
  EXPECT_EQ(source.value().size(), 53u);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, HashSourceTest,
    ::testing::Values(HashCase{"", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
                      HashCase{"abc", "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='"},
                      HashCase{"p{}", "'sha256-gG2yISYereRMiG2lMXrbiUgi0Ubw9p7QCeWcroOvy9Y='"}));

TEST(PackDigestsTest, ScriptDigestIsOverTextWithCrLfTurnedIntoLf) {
  // printf 'a\nb\n\rc\n' | openssl dgst -sha256 -binary | base64
  const std::string expected = "'sha256-GplQoGIXnBZP/bPrR0dEp8AKphsQSxHA+3nWTo2fCXo='";
  const PackedFixture fixture{{"main.js", "a\r\nb\r\n\rc\n"},
                              {"styles.css", "a\r\nb"},
                              {"index.html", "<p>no inline blocks</p>"}};

  ASSERT_EQ(fixture.packed().global_digests.size(), 1u);  // .js files only
  EXPECT_EQ(fixture.packed().global_digests[0].kind, DigestKind::script);
  EXPECT_EQ(fixture.packed().global_digests[0].source, expected);
  EXPECT_TRUE(fixture.packed().inline_digests.empty());
  // The stored file itself keeps its CR LF line ends.
  EXPECT_EQ(fixture.table().find("/main.js"), "a\r\nb\r\n\rc\n");
}

TEST(PackDigestsTest, InlineBlocksOfHtmlFilesAreDigestedPerFile) {
  // printf '\nb{}\n' | ... : the browser hashes the block after newline normalisation.
  const std::string style_source = "'sha256-lkYe5SAjgQT1av6fhWoNE7zxmqmfMlAULMnahGbZ8os='";
  const std::string script_source =
      "'sha256-gG2yISYereRMiG2lMXrbiUgi0Ubw9p7QCeWcroOvy9Y='";  // "p{}"
  const PackedFixture fixture{
      {"a.html", "<style>\r\nb{}\r\n</style><script>p{}</script><script src=x.js></script>"},
      {"b.html", "<p>none</p>"},
      {"c.html", "<script>p{}</script>"},
      {"notes.txt", "<script>p{}</script>"}};

  const auto& pages = fixture.packed().inline_digests;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].html_key, "/a.html");
  ASSERT_EQ(pages[0].sources.size(), 2u);
  EXPECT_EQ(pages[0].sources[0].kind, DigestKind::style);
  EXPECT_EQ(pages[0].sources[0].source, style_source);
  EXPECT_EQ(pages[0].sources[1].kind, DigestKind::script);
  EXPECT_EQ(pages[0].sources[1].source, script_source);
  EXPECT_EQ(pages[1].html_key, "/c.html");

  // The view hands the same data to digests_for: inline pairs first, then global ones.
  const std::vector<DigestSource> expected{{DigestKind::style, style_source},
                                           {DigestKind::script, script_source}};
  EXPECT_EQ(fixture.table().digests_for("/a.html"), expected);
}

TEST(NewlineTest, CrLfAndLoneCr) {
  EXPECT_EQ(crlf_to_lf("a\r\nb\rc\n\r\r\n"), "a\nb\rc\n\r\n");
  EXPECT_EQ(html_newlines("a\r\nb\rc\n\r\r\n"), "a\nb\nc\n\n\n");
}

struct ScanCase {
  std::string html;
  std::vector<InlineBlock> blocks;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << escaped(c.html);
}

class InlineBlockScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(InlineBlockScanTest, FindsInlineBlocks) {
  EXPECT_EQ(find_inline_blocks(GetParam().html), GetParam().blocks);
}

constexpr auto script = DigestKind::script;
constexpr auto style = DigestKind::style;

INSTANTIATE_TEST_SUITE_P(
    Documents, InlineBlockScanTest,
    ::testing::Values(
        ScanCase{"<p>no blocks</p>", {}}, ScanCase{"<script>a()</script>", {{script, "a()"}}},
        ScanCase{"<style>p{}</style><script>q</script>", {{style, "p{}"}, {script, "q"}}},
        // Names in any case, attributes, and whitespace before the closing ">".
        ScanCase{"<SCRIPT type=module>x</Script >", {{script, "x"}}},
        ScanCase{"<style\nmedia=\"print\">s</STYLE>", {{style, "s"}}},
        // External scripts have no inline text; only an attribute named exactly src counts.
        ScanCase{"<script src=\"m.js\"></script>", {}},
        ScanCase{"<script defer SRC=m.js></script><style src=x>s</style>", {{style, "s"}}},
        ScanCase{"<script data-src='m.js'>y</script>", {{script, "y"}}},
        // A ">" inside a quoted attribute value does not end the tag.
        ScanCase{"<script title=\"a>b\" src>z</script>", {}},
        ScanCase{"<script title='a>b'>z</script>", {{script, "z"}}},
        // Only the element's own closing tag ends it.
        ScanCase{"<script>if (a</b) {}</script>", {{script, "if (a</b) {}"}}},
        ScanCase{"<script>s = '</scripty>';</script>", {{script, "s = '</scripty>';"}}},
        ScanCase{"<style>a</script>b</style>", {{style, "a</script>b"}}},
        // Similar tag names and commented-out blocks are not blocks.
        ScanCase{"<scripts>x</scripts><styles>y</styles>", {}},
        ScanCase{"<!-- <script>old()</script> --><style>s</style>", {{style, "s"}}},
        ScanCase{"<!-- never closed <script>x</script>", {}},
        // Truncated documents: an unclosed block runs to the end, an unclosed tag is dropped.
        ScanCase{"<script>unclosed", {{script, "unclosed"}}}, ScanCase{"<script type=\"module", {}},
        ScanCase{"<script", {}}, ScanCase{"<script></script>", {{script, ""}}}));

}  // namespace
}  // namespace velmora::content::pack
