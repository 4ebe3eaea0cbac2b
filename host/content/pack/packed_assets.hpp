// Packing a front-end folder into the data of an asset table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.hpp"
#include "content/asset_table.hpp"

namespace velmora::content::pack {

struct PackedFile {
  std::string key;
  std::string stream;  // brotli
};

struct PackedDigest {
  DigestKind kind;
  std::string source;
};

struct PackedInlineDigests {
  std::string html_key;
  std::vector<PackedDigest> sources;
};

// Owning counterpart of AssetTableData, produced at build time.
struct PackedAssets {
  std::vector<PackedFile> files;  // sorted by key
  // One script digest per ".js" file, over its text with CR LF turned into LF.
  std::vector<PackedDigest> global_digests;
  // For each ".html" file that has inline <script>/<style> blocks, one digest per block.
  std::vector<PackedInlineDigests> inline_digests;
};

// Reads, compresses and digests every regular file below `folder`.
Result<PackedAssets> pack_folder(const std::filesystem::path& folder);

// A view of `packed` as table data, for looking packed files up without compiling them in.
// `packed` must stay alive and unchanged while the view is used; the view may be moved.
class PackedTableView {
 public:
  explicit PackedTableView(const PackedAssets& packed);
  // Moving keeps the vectors' buffers, so data() stays valid; a copy would not.
  PackedTableView(const PackedTableView&) = delete;
  PackedTableView& operator=(const PackedTableView&) = delete;
  PackedTableView(PackedTableView&&) = default;
  PackedTableView& operator=(PackedTableView&&) = default;

  const AssetTableData& data() const { return data_; }

 private:
  std::vector<AssetEntry> entries_;
  std::vector<DigestSource> global_digests_;
  std::vector<std::vector<DigestSource>> inline_sources_;
  std::vector<InlineDigests> inline_digests_;
  AssetTableData data_;
};

}  // namespace velmora::content::pack
