// The Content-Type under which the content scheme serves a file.
#pragma once

#include <string>
#include <string_view>

namespace velmora::content {

// For a `requested_path` ending in ".svg" the type comes from the extension alone (SVG is
// XML text that a sniffer would misjudge). Otherwise the sniffer's answer wins unless it
// finds nothing or "text/plain"; then the extension decides: the text after the last "."
// (all of the path when there is none), compared case-sensitively, with "text/html" for
// anything unlisted.
std::string content_type_for(std::string_view requested_path, std::string_view bytes);

// The extension rule on its own.
std::string_view content_type_for_extension(std::string_view requested_path);

}  // namespace velmora::content
