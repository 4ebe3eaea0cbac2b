// The front-end files compiled into the program: one brotli stream per file, keyed by
// "/" + its path relative to the front-end folder, plus the content-security digests that
// travel with them. The data is constant; AssetTable only reads it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::content {

struct AssetEntry {
  std::string_view key;       // "/" + relative path, segments joined by "/"
  const unsigned char* data;  // one complete brotli stream, nothing before or after it
  std::size_t size;
};

enum class DigestKind { script, style };

// `source` is a content-security-policy hash source: 'sha256-<44 base64 characters>'.
struct DigestSource {
  DigestKind kind;
  std::string_view source;

  friend bool operator==(const DigestSource&, const DigestSource&) = default;
};

// Digests of the inline <script>/<style> blocks of one HTML file.
struct InlineDigests {
  std::string_view html_key;
  std::span<const DigestSource> sources;
};

// Constant data only referenced, never owned: the generated table source defines one of
// these, and tests build small ones over their own buffers.
struct AssetTableData {
  std::span<const AssetEntry> entries;
  std::span<const DigestSource> global_digests;
  std::span<const InlineDigests> inline_digests;
};

// The table packed from the real front-end folder; defined by the generated source that
// the velmora_embedded_assets target compiles.
const AssetTableData& embedded_assets();

class AssetTable {
 public:
  explicit AssetTable(const AssetTableData& data) : data_(data) {}

  // Plain bytes of the entry whose key equals `key` exactly (case-sensitive). Each call
  // decodes the stored stream afresh; a stream that fails to decode counts as absent.
  std::optional<std::string> find(std::string_view key) const;

  // The inline digests recorded for `key` (an HTML file), followed by all global ones.
  std::vector<DigestSource> digests_for(std::string_view key) const;

 private:
  AssetTableData data_;
};

}  // namespace velmora::content
