/*
 * Reveals files in the file manager in two passes. plan_reveal checks every path through System
 * and groups the absolute results by parent folder, then reveal calls show_items once per group.
 * Because planning finishes before any show_items call, one bad path stops the request before
 * anything is shown. A show_items failure part-way through still leaves the earlier folders shown.
 */
#include "bridge/opener/reveal.hpp"

#include <algorithm>
#include <optional>

namespace velmora::bridge::opener {
namespace {

// "/a/b/c" -> "/a/b"; "/a" -> "/"; "/" has none.
std::optional<std::string> parent_of(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed == "/") return std::nullopt;
  auto slash = trimmed.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return slash == 0 ? std::string("/") : trimmed.substr(0, slash);
}

}  // namespace

Result<std::vector<FolderItems>> plan_reveal(const std::vector<std::string>& paths,
                                             System& system) {
  std::vector<std::string> absolute_paths;
  for (const std::string& path : paths) {
    if (path.empty()) return Error{"cannot make an empty path absolute"};
    if (path.find('\0') != std::string::npos) {
      return Error{"strings passed to WinAPI cannot contain NULs"};
    }
    auto absolute = system.absolute(path);
    if (!absolute) return absolute.error();
    if (!system.exists(absolute.value())) return Error{"path doesn't exist"};
    absolute_paths.push_back(std::move(absolute).value());
  }

  std::vector<FolderItems> groups;
  for (std::string& path : absolute_paths) {
    auto parent = parent_of(path);
    if (!parent) return Error{"Path doesn't have a parent: " + path};
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const FolderItems& g) { return g.folder == *parent; });
    // Groups keep the order in which their folders first appear: ["/x/1", "/y/2", "/x/3"] gives /x
    // with two items, then /y with one.
    if (group == groups.end()) group = groups.insert(groups.end(), FolderItems{*parent, {}});
    group->items.push_back(std::move(path));
  }
  return groups;
}

Result<void> reveal(const std::vector<std::string>& paths, System& system) {
  if (paths.empty()) return {};
  auto groups = plan_reveal(paths, system);
  if (!groups) return groups.error();
  for (const FolderItems& group : groups.value()) {
    if (auto shown = system.show_items(group.folder, group.items); !shown) return shown.error();
  }
  return {};
}

}  // namespace velmora::bridge::opener
