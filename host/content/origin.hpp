// The private origin from which the main window loads its page.
#pragma once

#include <string>
#include <string_view>

namespace velmora::content {

inline constexpr std::string_view scheme_name = "velmora";
inline constexpr std::string_view origin = "velmora://localhost";  // no trailing "/"

// "index.html" opens the bare origin ("velmora://localhost/"); any other start page is
// joined to the origin ("about.html" -> "velmora://localhost/about.html").
std::string start_url(std::string_view start_page);

}  // namespace velmora::content
