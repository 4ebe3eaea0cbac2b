// The page-side interface scripts that the configuration lists in `global_api_scripts`.
// Their texts live with the layers they belong to (the shell and the opener); they are
// compiled into the program and referenced in place.
#pragma once

#include <string_view>

namespace velmora::config {

std::string_view shell_global_api_script();
std::string_view opener_global_api_script();

}  // namespace velmora::config
