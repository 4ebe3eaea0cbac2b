/*
 * Tests AssetTable lookups and digest lists. find takes an exact key and decodes the stored stream
 * on every call. It returns nothing for a missing key and for any data that is not exactly one
 * complete stream. A fixture built by the packing step supplies a valid stream, which the tests
 * truncate, extend, replace or damage one byte at a time. digests_for returns the inline digests
 * of one key followed by every global digest.
 */
#include "content/asset_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packed_fixture.hpp"

namespace velmora::content {
namespace {

using testing::PackedFixture;

TEST(AssetTableTest, FindsKeysExactlyAndDecodesEveryTime) {
  const PackedFixture fixture{{"main.js", "let a = 1;\r\n"}, {"assets/x.svg", "<svg/>"}};
  const AssetTable& table = fixture.table();

  EXPECT_EQ(table.find("/main.js"), "let a = 1;\r\n");
  EXPECT_EQ(table.find("/main.js"), table.find("/main.js"));  // no state between calls
  EXPECT_EQ(table.find("/assets/x.svg"), "<svg/>");
  // Keys must match exactly, so a key without the leading slash, with other letter case, with a
  // trailing slash, a directory prefix, an empty key or the root key all miss.
  for (const char* miss : {"main.js", "/Main.js", "/main.js/", "/assets", "", "/"}) {
    EXPECT_FALSE(table.find(miss).has_value()) << miss;
  }
}

// Table data over hand-made streams, which the packing step would never produce.
class BrokenStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's only file supplies the known-good encoded bytes that each test then alters.
    const auto& stream = fixture_.packed().files.at(0).stream;
    valid_.assign(stream.begin(), stream.end());
  }

  std::optional<std::string> find_in(const std::vector<unsigned char>& data) const {
    // The single entry points into data rather than holding its own bytes, so data must outlive
    // the lookup, which it does within this call.
    const AssetEntry entries[] = {{"/a.txt", data.data(), data.size()}};
    return AssetTable(AssetTableData{entries, {}, {}}).find("/a.txt");
  }

  testing::PackedFixture fixture_{
      {"a.txt", "some text that compresses, some text that compresses"}};
  std::vector<unsigned char> valid_;
};

TEST_F(BrokenStreamTest, AnythingButOneCompleteStreamCountsAsAbsent) {
  ASSERT_EQ(find_in(valid_), "some text that compresses, some text that compresses");

  // Dropping the last byte, adding one zero byte, using foreign bytes or passing an empty buffer
  // must each read as absent rather than as partial or extended content.
  std::vector<unsigned char> truncated(valid_.begin(), valid_.end() - 1);
  std::vector<unsigned char> trailing = valid_;
  trailing.push_back(0);
  const std::vector<unsigned char> garbage{'n', 'o', 't', ' ', 'b', 'r'};

  EXPECT_FALSE(find_in(truncated).has_value());
  EXPECT_FALSE(find_in(trailing).has_value());
  EXPECT_FALSE(find_in(garbage).has_value());
  EXPECT_FALSE(find_in({}).has_value());
}

TEST_F(BrokenStreamTest, CorruptBytesAnywhereAreHandled) {
  // Whether a damaged stream still decodes (to other bytes) depends on where it is hit; what
  // matters is that the decoder never reads or writes out of bounds (run under sanitizers).
  for (std::size_t i = 0; i < valid_.size(); ++i) {
    std::vector<unsigned char> damaged = valid_;
    // XOR with the nonzero 0xA5 changes the byte it hits, one position per pass.
    damaged[i] ^= 0xA5;
    (void)find_in(damaged);
  }
}

TEST(AssetTableDigestsTest, ListsInlinePairsOfTheKeyThenAllGlobalPairs) {
  const DigestSource page_style{DigestKind::style, "'sha256-style'"};
  const DigestSource page_script{DigestKind::script, "'sha256-inline'"};
  const DigestSource other_script{DigestKind::script, "'sha256-other'"};
  const DigestSource global_a{DigestKind::script, "'sha256-global-a'"};
  const DigestSource global_b{DigestKind::style, "'sha256-global-b'"};
  const DigestSource page_sources[] = {page_style, page_script};
  const DigestSource other_sources[] = {other_script};
  const DigestSource globals[] = {global_a, global_b};
  const InlineDigests inline_digests[] = {{"/index.html", page_sources},
                                          {"/other.html", other_sources}};
  // The table has no entries, only global digests and inline digests for each key.
  const AssetTable table(AssetTableData{{}, globals, inline_digests});

  // The page's own digests come first in stored order, then the globals in theirs. A key with no
  // inline digests, or one that differs in letter case, gets only the globals, and an empty table
  // gives an empty list.
  EXPECT_EQ(table.digests_for("/index.html"),
            (std::vector{page_style, page_script, global_a, global_b}));
  EXPECT_EQ(table.digests_for("/main.js"), (std::vector{global_a, global_b}));
  EXPECT_EQ(table.digests_for("/INDEX.html"), (std::vector{global_a, global_b}));
  EXPECT_TRUE(AssetTable(AssetTableData{}).digests_for("/index.html").empty());
}

}  // namespace
}  // namespace velmora::content
