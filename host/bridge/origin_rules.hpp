// Tells whether a calling page was loaded from the program's own content.
#pragma once

#include <span>
#include <string_view>

#include "bridge/grant.hpp"

namespace velmora::bridge {

// Local when the page URL
//  - has the content origin's scheme and authority (letter case aside; any user info,
//    port or other host makes it differ): "velmora://localhost/index.html";
//  - or starts with the content origin followed by "/";
//  - or is http or https with the host "<registered scheme>.localhost" and nothing else in
//    its authority, the form that other web views give the same private origin:
//    "http://velmora.localhost/".
// Anything else, an empty or malformed URL included, is remote. The URL is kept either way.
CallerOrigin classify_origin(std::string_view page_url, std::string_view content_origin,
                             std::span<const std::string_view> registered_schemes);

}  // namespace velmora::bridge
