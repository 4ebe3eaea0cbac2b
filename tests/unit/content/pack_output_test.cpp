// Compiles the source that velmora-pack-assets wrote for a fixture folder with unusual file
// names (made by CMakeLists.txt), and reads it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/asset_table.hpp"

namespace velmora::content {
namespace {

TEST(PackOutputTest, KeysNeedingEscapesSurviveTheGeneratedSource) {
  std::vector<std::string> keys;
  for (const AssetEntry& entry : embedded_assets().entries) keys.emplace_back(entry.key);
  const std::vector<std::string> expected{"/back\\slash?\?=.txt", "/empty.txt", "/page.html",
                                          "/quote\"1.txt", "/\xED\x95\x9C/\xED\x8C\x8C.txt"};
  EXPECT_EQ(keys, expected);

  const AssetTable table(embedded_assets());
  EXPECT_EQ(table.find("/back\\slash?\?=.txt"), "slash");
  EXPECT_EQ(table.find("/empty.txt"), "");
  EXPECT_EQ(table.find("/quote\"1.txt"), "quoted");
  EXPECT_EQ(table.find("/\xED\x95\x9C/\xED\x8C\x8C.txt"), "hangul");
}

TEST(PackOutputTest, DigestListsComeThroughIncludingAnEmptyOne) {
  EXPECT_TRUE(embedded_assets().global_digests.empty());  // no .js file in the fixture
  ASSERT_EQ(embedded_assets().inline_digests.size(), 1u);
  const InlineDigests& page = embedded_assets().inline_digests[0];
  EXPECT_EQ(page.html_key, "/page.html");
  ASSERT_EQ(page.sources.size(), 1u);
  // printf 'p{}' | openssl dgst -sha256 -binary | base64
  const DigestSource expected{DigestKind::style,
                              "'sha256-gG2yISYereRMiG2lMXrbiUgi0Ubw9p7QCeWcroOvy9Y='"};
  EXPECT_EQ(page.sources[0], expected);
}

}  // namespace
}  // namespace velmora::content
