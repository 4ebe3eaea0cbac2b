/*
 * Runs the build-time packing: pack_folder reads the folder's sorted files, compresses each, and
 * records a script digest per ".js" file and inline-block digests per ".html" file;
 * PackedTableView then exposes that owning result as non-owning AssetTableData for in-process
 * lookups.
 */
#include "content/pack/packed_assets.hpp"

#include "content/pack/brotli_encode.hpp"
#include "content/pack/folder_files.hpp"
#include "content/pack/hash_source.hpp"
#include "content/pack/inline_blocks.hpp"

namespace velmora::content::pack {
namespace {

Result<std::vector<PackedDigest>> inline_digests_of(std::string_view html) {
  std::vector<PackedDigest> digests;
  for (const InlineBlock& block : find_inline_blocks(html)) {
    // Inline text is hashed after the HTML newline step, while whole ".js" files below use
    // crlf_to_lf, which keeps a lone CR.
    Result<std::string> source = sha256_hash_source(html_newlines(block.text));
    if (!source) {
      return source.error();
    }
    digests.push_back({block.kind, std::move(source).value()});
  }
  return digests;
}

}  // namespace

Result<PackedAssets> pack_folder(const std::filesystem::path& folder) {
  Result<std::vector<FolderFile>> files = read_folder_files(folder);
  if (!files) {
    return files.error();
  }

  PackedAssets packed;
  for (const FolderFile& file : files.value()) {
    Result<std::string> stream = brotli_compress(file.bytes);
    if (!stream) {
      // Each failure is prefixed with the file's key, and the first one stops packing and returns
      // only that error.
      return Error{file.key + ": " + stream.error().message};
    }
    packed.files.push_back({file.key, std::move(stream).value()});

    // Suffix checks are case-sensitive, so "APP.JS" gets no digest; an ".html" page without inline
    // blocks adds no entry.
    if (file.key.ends_with(".js")) {
      Result<std::string> source = sha256_hash_source(crlf_to_lf(file.bytes));
      if (!source) {
        return Error{file.key + ": " + source.error().message};
      }
      packed.global_digests.push_back({DigestKind::script, std::move(source).value()});
    } else if (file.key.ends_with(".html")) {
      Result<std::vector<PackedDigest>> digests = inline_digests_of(file.bytes);
      if (!digests) {
        return Error{file.key + ": " + digests.error().message};
      }
      if (!digests.value().empty()) {
        packed.inline_digests.push_back({file.key, std::move(digests).value()});
      }
    }
  }
  return packed;
}

PackedTableView::PackedTableView(const PackedAssets& packed) {
  for (const PackedFile& file : packed.files) {
    entries_.push_back(
        {file.key, reinterpret_cast<const unsigned char*>(file.stream.data()), file.stream.size()});
  }
  for (const PackedDigest& digest : packed.global_digests) {
    global_digests_.push_back({digest.kind, digest.source});
  }
  for (const PackedInlineDigests& page : packed.inline_digests) {
    auto& sources = inline_sources_.emplace_back();
    for (const PackedDigest& digest : page.sources) {
      sources.push_back({digest.kind, digest.source});
    }
  }
  // Only now, with inline_sources_ complete, do the spans over its elements stay valid.
  for (std::size_t i = 0; i < packed.inline_digests.size(); ++i) {
    // The inline lists stay index-aligned with packed.inline_digests, so entry i spans
    // inline_sources_[i].
    inline_digests_.push_back({packed.inline_digests[i].html_key, inline_sources_[i]});
  }
  data_ = {entries_, global_digests_, inline_digests_};
}

}  // namespace velmora::content::pack
