#include "content/asset_key.hpp"

namespace velmora::content {
namespace {

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Position just past the first `count` segments of `path`, starting at `from`.
std::size_t skip_segments(std::string_view path, std::size_t from, int count) {
  std::size_t pos = from;
  for (int i = 0; i < count && pos < path.size(); ++i) {
    while (pos < path.size() && !is_separator(path[pos])) {
      ++pos;
    }
    if (i + 1 < count && pos < path.size()) {
      ++pos;  // the separator between the two segments belongs to the prefix
    }
  }
  return pos;
}

// Length of a Windows path prefix at the start of `path`, 0 if there is none.
// Drive: a letter and a colon. UNC and device paths begin with two backslashes and run
// through two more segments ("\\server\share", "\\?\C:", "\\.\pipe"). A leading "//" is
// not a prefix: URLs produce it routinely and it only means empty segments.
std::size_t prefix_length(std::string_view path) {
  if (path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':') {
    return 2;
  }
  if (path.starts_with("\\\\")) {
    return skip_segments(path, 2, 2);
  }
  return 0;
}

}  // namespace

std::string asset_key(std::string_view path) {
  const std::size_t prefix = prefix_length(path);
  std::string key(path.substr(0, prefix));

  std::size_t pos = prefix;
  while (pos <= path.size()) {
    std::size_t end = pos;
    while (end < path.size() && !is_separator(path[end])) {
      ++end;
    }
    const std::string_view segment = path.substr(pos, end - pos);
    if (!segment.empty() && segment != ".") {
      key += '/';
      key += segment;
    }
    pos = end + 1;
  }
  return key.empty() ? "/" : key;
}

}  // namespace velmora::content
