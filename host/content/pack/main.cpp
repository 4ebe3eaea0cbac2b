// velmora-pack-assets <front-end folder> <output .cpp>
// Build step: packs every file of the front-end folder into the constant asset table that is
// compiled into the program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "content/pack/packed_assets.hpp"
#include "content/pack/table_source.hpp"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "velmora-pack-assets: %s\n", message.c_str());
  return 1;
}

// Writes through a temporary file so that a failed run never leaves half a source behind.
bool write_file(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

// Only the folder's own name goes into the output, so that every checkout produces the same
// file.
std::string folder_name(const std::filesystem::path& folder) {
  std::filesystem::path normal = folder.lexically_normal();
  if (!normal.has_filename()) {
    normal = normal.parent_path();  // "src/" names the folder "src"
  }
  return normal.filename().string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return fail("usage: velmora-pack-assets <front-end folder> <output .cpp>");
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path output = argv[2];

  const velmora::Result<velmora::content::pack::PackedAssets> packed =
      velmora::content::pack::pack_folder(folder);
  if (!packed) {
    return fail(packed.error().message);
  }
  const std::string source =
      velmora::content::pack::render_table_source(packed.value(), folder_name(folder));
  if (!write_file(output, source)) {
    return fail("cannot write " + output.string());
  }
  return 0;
}
