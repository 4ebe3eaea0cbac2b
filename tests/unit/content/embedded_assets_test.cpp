// Checks the table that the build packed from the real front-end folder against that folder.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "content/asset_table.hpp"
#include "content/content_scheme.hpp"
#include "content/origin.hpp"
#include "print_helpers.hpp"

namespace velmora::content {
namespace {

namespace fs = std::filesystem;

// The front-end folder that the packed table is checked against.
const fs::path front_end_dir = VELMORA_FRONTEND_DIR;

// Reads the whole file in binary mode so CR LF line ends and any other bytes stay as stored. A
// file that cannot be opened yields an empty string.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keys are "/" followed by the path relative to the folder, with forward slashes, matching the
// table's keys; for example "assets/x.svg" becomes "/assets/x.svg". Only regular files are taken,
// and the map keeps the keys sorted.
std::map<std::string, std::string> front_end_files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(front_end_dir)) {
    if (entry.is_regular_file()) {
      files["/" + entry.path().lexically_relative(front_end_dir).generic_string()] =
          read_file(entry.path());
    }
  }
  return files;
}

// Computed here with OpenSSL's EVP interface and a local line-end rewrite, apart from the
// packing code.
std::string expected_script_source(std::string text) {
  // Erases the CR of each CR LF pair and keeps a lone CR, so "a\r\nb\rc" becomes "a\nb\rc".
  for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 1);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
  EVP_DigestUpdate(context, text.data(), text.size());
  EVP_DigestFinal_ex(context, digest, &size);
  EVP_MD_CTX_free(context);
  // A 32-byte SHA-256 digest encodes to 44 Base64 characters plus the NUL that EVP_EncodeBlock
  // appends, which fits in 64 bytes. Adding the quotes and "sha256-" gives the 53 characters that
  // the hash-source test expects.
  unsigned char base64[64] = {};
  EVP_EncodeBlock(base64, digest, static_cast<int>(size));
  return "'sha256-" + std::string(reinterpret_cast<const char*>(base64)) + "'";
}

TEST(EmbeddedAssetsTest, HoldsEveryFrontEndFileByteForByte) {
  const auto files = front_end_files();
  ASSERT_TRUE(files.contains("/index.html")) << "front end not found in " << front_end_dir;
  const AssetTable table(embedded_assets());

  // Checking the count as well as each key means the table may hold no entry that the folder
  // lacks.
  EXPECT_EQ(embedded_assets().entries.size(), files.size()) << "table is stale: rebuild";
  for (const auto& [key, bytes] : files) {
    EXPECT_EQ(table.find(key), bytes) << key;
  }
  for (const AssetEntry& entry : embedded_assets().entries) {
    ASSERT_GT(entry.size, 0u);
    EXPECT_EQ(entry.data[0], 0x1B) << entry.key;  // small files, one compressed block each
  }
}

TEST(EmbeddedAssetsTest, MainScriptDigestMatches) {
  const std::string main_js = read_file(front_end_dir / "main.js");
  ASSERT_FALSE(main_js.empty());
  const std::string source = expected_script_source(main_js);
  const DigestSource expected{DigestKind::script, source};

  // The one global digest comes from main.js, and digests_for returns it for the page because the
  // inline list is empty.
  ASSERT_EQ(embedded_assets().global_digests.size(), 1u);
  EXPECT_EQ(embedded_assets().global_digests[0], expected);
  EXPECT_TRUE(embedded_assets().inline_digests.empty());
  EXPECT_EQ(AssetTable(embedded_assets()).digests_for("/index.html"),
            std::vector<DigestSource>{expected});
}

TEST(EmbeddedAssetsTest, ShippedFilesAreServedWithTheirTypes) {
  const std::map<std::string, std::string> type_by_extension{{".html", "text/html"},
                                                             {".css", "text/css"},
                                                             {".js", "text/javascript"},
                                                             {".svg", "image/svg+xml"}};
  const AssetTable table(embedded_assets());
  const ContentScheme scheme(table, std::string(origin));

  // Each file must come back with status 200, its exact bytes and exactly two headers.
  // type_by_extension.at throws for any other extension, so shipping a file of a new type fails
  // this test until the map lists it.
  for (const auto& [key, bytes] : front_end_files()) {
    const Response response = scheme.respond(std::string(origin) + key);
    EXPECT_EQ(response.status, 200) << key;
    EXPECT_EQ(response.body, bytes) << key;
    ASSERT_EQ(response.headers.size(), 2u) << key;  // never a Content-Security-Policy
    EXPECT_EQ(response.headers[1].second, type_by_extension.at(fs::path(key).extension().string()))
        << key;
  }
  // start_url("index.html") is the bare origin, which must serve the start page as text/html.
  const Response root = scheme.respond(start_url("index.html"));
  EXPECT_EQ(root.body, read_file(front_end_dir / "index.html"));
  EXPECT_EQ(root.headers[1].second, "text/html");
}

}  // namespace
}  // namespace velmora::content
