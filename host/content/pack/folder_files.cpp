/*
 * Collects every regular file under a folder: a recursive iteration reads each file whole in
 * binary, builds its key from the relative path's segments, and sorts the list by key at the end.
 */
#include "content/pack/folder_files.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velmora::content::pack {
namespace fs = std::filesystem;
namespace {

// Each path element becomes one "/"-prefixed segment, so "assets/x.svg" gives "/assets/x.svg";
// segment.string() gives each name in the native narrow encoding.
std::string key_for(const fs::path& relative) {
  std::string key;
  for (const fs::path& segment : relative) {
    key += '/';
    key += segment.string();
  }
  return key;
}

Result<std::string> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    return Error{"cannot open " + file.string()};
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    return Error{"cannot read " + file.string()};
  }
  return bytes;
}

}  // namespace

Result<std::vector<FolderFile>> read_folder_files(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    return Error{"front-end folder " + folder.string() + " is not a readable folder"};
  }

  std::vector<FolderFile> files;
  fs::recursive_directory_iterator it(folder, ec);
  // An error from the constructor or from increment leaves ec set and ends the loop; the check
  // after the loop turns it into one listing error.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Anything else (folders, sockets, dangling links) is not part of the front end.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) {
      continue;
    }
    Result<std::string> bytes = read_bytes(it->path());
    if (!bytes) {
      return bytes.error();
    }
    files.push_back({key_for(it->path().lexically_relative(folder)), std::move(bytes).value()});
  }
  if (ec) {
    return Error{"cannot list " + folder.string() + ": " + ec.message()};
  }

  std::ranges::sort(files, {}, &FolderFile::key);
  return files;
}

}  // namespace velmora::content::pack
