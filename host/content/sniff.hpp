// Content-type detection from the first bytes of a file (magic numbers).
#pragma once

#include <optional>
#include <string_view>

namespace velmora::content {

// The type that the leading bytes announce, or nothing if no signature matches. Knows common
// image, media, archive, document, font and executable signatures, XML ("<?xml" at the
// very start), shell scripts ("#!") and HTML (see sniff_html).
std::optional<std::string_view> sniff_content_type(std::string_view bytes);

// True when, after leading tab, line feed, form feed, carriage return or space characters,
// `bytes` begins with one of the usual opening tags ("<!DOCTYPE HTML", "<HTML", "<HEAD",
// "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE", "<A", "<STYLE", "<TITLE", "<B",
// "<BODY", "<BR", "<P", "<!--"; letters in any case) immediately followed by ">" or a space.
bool sniff_html(std::string_view bytes);

}  // namespace velmora::content
