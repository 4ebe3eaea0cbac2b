/*
 * Builds the main window's first URL from the origin constant and a start-page name.
 */
#include "content/origin.hpp"

namespace velmora::content {

std::string start_url(std::string_view start_page) {
  std::string url(origin);
  url += '/';
  if (start_page != "index.html") {
    url += start_page.starts_with('/') ? start_page.substr(1) : start_page;
  }
  return url;
}

}  // namespace velmora::content
