/*
 * Looks up entries and digest lists by exact key with linear scans over the constant table data;
 * find decodes the matched brotli stream on every call, and digests_for joins per-page and global
 * digests.
 */
#include "content/asset_table.hpp"

#include <algorithm>

#include "content/brotli_decode.hpp"

namespace velmora::content {

std::optional<std::string> AssetTable::find(std::string_view key) const {
  const auto entry = std::ranges::find(data_.entries, key, &AssetEntry::key);
  if (entry == data_.entries.end()) {
    return std::nullopt;
  }
  return brotli_decompress({entry->data, entry->size});
}

std::vector<DigestSource> AssetTable::digests_for(std::string_view key) const {
  std::vector<DigestSource> result;
  // Only the first inline list whose html_key matches is used; a page with no list still gets
  // every global digest.
  const auto inline_list = std::ranges::find(data_.inline_digests, key, &InlineDigests::html_key);
  if (inline_list != data_.inline_digests.end()) {
    result.assign(inline_list->sources.begin(), inline_list->sources.end());
  }
  result.insert(result.end(), data_.global_digests.begin(), data_.global_digests.end());
  return result;
}

}  // namespace velmora::content
