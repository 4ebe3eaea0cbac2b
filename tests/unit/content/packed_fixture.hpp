// A small asset table packed by the build step's library from a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "content/asset_table.hpp"
#include "content/pack/packed_assets.hpp"
#include "temp_folder.hpp"

namespace velmora::content::testing {

using FixtureFile = std::pair<std::string_view, std::string_view>;  // relative path, bytes

class PackedFixture {
 public:
  // Members are built in declaration order, so folder_ exists before pack writes into it, and
  // view_ and table_ are built from the finished packed_. Reordering the fields would break this
  // chain.
  explicit PackedFixture(std::initializer_list<FixtureFile> files)
      : packed_(pack(files)), view_(packed_), table_(view_.data()) {}

  const pack::PackedAssets& packed() const { return packed_; }
  const AssetTable& table() const { return table_; }
  const AssetTableData& table_data() const { return view_.data(); }

 private:
  pack::PackedAssets pack(std::initializer_list<FixtureFile> files) {
    for (const auto& [path, bytes] : files) {
      folder_.write(path, bytes);
    }
    Result<pack::PackedAssets> packed = pack::pack_folder(folder_.path());
    EXPECT_TRUE(packed.ok()) << packed.error().message;
    // A failed pack fails the current test but still returns an empty PackedAssets, so the view
    // and the table can be built and the test continues.
    return packed.ok() ? std::move(packed).value() : pack::PackedAssets{};
  }

  TempFolder folder_;
  pack::PackedAssets packed_;
  pack::PackedTableView view_;
  AssetTable table_;
};

}  // namespace velmora::content::testing
