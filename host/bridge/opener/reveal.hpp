// Revealing files in their folders: validate every path first, group them by folder, then ask
// the system once per folder. Nothing is shown when any path is bad.
#pragma once

#include <string>
#include <vector>

#include "bridge/opener/system.hpp"
#include "common/result.hpp"

namespace velmora::bridge::opener {

struct FolderItems {
  std::string folder;
  std::vector<std::string> items;  // absolute paths, in the order given
};

// The absolute paths grouped by parent folder, or the first path's error:
// "cannot make an empty path absolute", "strings passed to WinAPI cannot contain NULs",
// "path doesn't exist", "Path doesn't have a parent: {path}".
Result<std::vector<FolderItems>> plan_reveal(const std::vector<std::string>& paths, System& system);

// Plans and shows; an empty list touches nothing.
Result<void> reveal(const std::vector<std::string>& paths, System& system);

}  // namespace velmora::bridge::opener
