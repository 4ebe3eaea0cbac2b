#include "content/asset_key.hpp"

#include <gtest/gtest.h>

#include "print_helpers.hpp"

namespace velmora::content {
namespace {

struct KeyCase {
  const char* path;
  const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << escaped(c.path);
}

class AssetKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AssetKeyTest, MapsPathToKey) {
  EXPECT_EQ(asset_key(GetParam().path), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AssetKeyTest,
    ::testing::Values(
        // Plain and nested paths; both separators, mixed and repeated.
        KeyCase{"main.js", "/main.js"}, KeyCase{"/main.js", "/main.js"},
        KeyCase{"assets\\javascript.svg", "/assets/javascript.svg"},
        KeyCase{"assets//javascript.svg", "/assets/javascript.svg"},
        KeyCase{"\\assets/\\javascript.svg\\", "/assets/javascript.svg"},
        // "." segments vanish; ".." stays literally and so never reaches a real entry.
        KeyCase{"./a/./b", "/a/b"}, KeyCase{"a/../main.js", "/a/../main.js"},
        KeyCase{"..\\main.js", "/../main.js"}, KeyCase{"...", "/..."},
        // Nothing left: the root key.
        KeyCase{"", "/"}, KeyCase{"/./", "/"},
        // Letter case is kept; keys compare case-sensitively later.
        KeyCase{"Main.JS", "/Main.JS"},
        // Windows drive and device prefixes stay in front, so the key never starts with "/".
        KeyCase{"C:main.js", "C:/main.js"}, KeyCase{"c:\\main.js", "c:/main.js"},
        KeyCase{"C:", "C:"}, KeyCase{"\\\\server\\share\\main.js", "\\\\server\\share/main.js"},
        KeyCase{"\\\\?\\C:\\main.js", "\\\\?\\C:/main.js"},
        KeyCase{"\\\\.\\pipe\\x", "\\\\.\\pipe/x"},
        // A colon later on, a digit before it, or "//" in front are no prefix.
        KeyCase{"a/C:/x", "/a/C:/x"}, KeyCase{"1:/x", "/1:/x"},
        KeyCase{"//server/share", "/server/share"}));

}  // namespace
}  // namespace velmora::content
