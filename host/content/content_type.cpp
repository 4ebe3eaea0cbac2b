/*
 * Chooses a Content-Type: content_type_for asks the sniffer first and falls back to a fixed
 * extension table, which content_type_for_extension searches in order.
 */
#include "content/content_type.hpp"

#include <utility>

#include "content/sniff.hpp"

namespace velmora::content {
namespace {

constexpr std::pair<std::string_view, std::string_view> extension_types[] = {
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"ico", "image/vnd.microsoft.icon"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"mp4", "video/mp4"},
    {"bin", "application/octet-stream"},
    {"rtf", "application/rtf"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
};

}  // namespace

std::string_view content_type_for_extension(std::string_view requested_path) {
  // With no dot the whole path is compared, so "LICENSE" matches nothing and yields "text/html";
  // "a.b/c" gives the extension "b/c", which also falls through to "text/html".
  const std::size_t dot = requested_path.rfind('.');
  const std::string_view extension =
      dot == std::string_view::npos ? requested_path : requested_path.substr(dot + 1);
  for (const auto& [known, type] : extension_types) {
    if (extension == known) {
      return type;
    }
  }
  return "text/html";
}

std::string content_type_for(std::string_view requested_path, std::string_view bytes) {
  if (!requested_path.ends_with(".svg")) {
    // A sniffed "text/plain" counts for less than the extension: for "style.css" with that verdict
    // the result is "text/css".
    if (const auto sniffed = sniff_content_type(bytes); sniffed && *sniffed != "text/plain") {
      return std::string(*sniffed);
    }
  }
  return std::string(content_type_for_extension(requested_path));
}

}  // namespace velmora::content
