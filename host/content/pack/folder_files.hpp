// Reading the front-end folder for packing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.hpp"

namespace velmora::content::pack {

struct FolderFile {
  std::string key;    // "/" + path relative to the folder, segments joined by "/"
  std::string bytes;  // exact file contents
};

// Every regular file below `folder`, recursively, sorted by key so that the generated table
// is the same on every machine. Fails when the folder or one of its files cannot be read.
Result<std::vector<FolderFile>> read_folder_files(const std::filesystem::path& folder);

}  // namespace velmora::content::pack
