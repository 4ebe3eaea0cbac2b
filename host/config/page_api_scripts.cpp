#include "config/page_api_scripts.hpp"

// Defined by the embedded script files of the shell and of the opener.
namespace velmora::shell::scripts {
extern const std::string_view global_api;
}
namespace velmora::bridge::scripts {
extern const std::string_view opener_api;
}

namespace velmora::config {

std::string_view shell_global_api_script() {
  return shell::scripts::global_api;
}
std::string_view opener_global_api_script() {
  return bridge::scripts::opener_api;
}

}  // namespace velmora::config
