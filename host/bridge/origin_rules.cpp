/*
 * Decides whether a page URL counts as the program's own content by comparing text only, with no
 * URL library. split_url cuts a URL into scheme and authority. classify_origin accepts a match of
 * both against the content origin, the http/https loopback form of a registered scheme, or a plain
 * prefix match of the content origin followed by "/".
 */
#include "bridge/origin_rules.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace velmora::bridge {
namespace {

struct SchemeAndAuthority {
  std::string_view scheme;
  std::string_view authority;  // user info, host and port, as written
};

bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

bool is_scheme(std::string_view text) {
  if (text.empty() || !is_ascii_letter(text.front())) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.';
  });
}

// "scheme://authority[/?#...]"; nothing for any other shape.
std::optional<SchemeAndAuthority> split_url(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || !is_scheme(url.substr(0, colon))) return std::nullopt;
  auto rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  return SchemeAndAuthority{url.substr(0, colon), rest.substr(0, rest.find_first_of("/?#"))};
}

bool is_content_address(const SchemeAndAuthority& page, std::string_view content_origin) {
  const auto own = split_url(content_origin);
  return own && !own->authority.empty() && equals_ignoring_case(page.scheme, own->scheme) &&
         equals_ignoring_case(page.authority, own->authority);
}

bool is_loopback_form(const SchemeAndAuthority& page,
                      std::span<const std::string_view> registered_schemes) {
  if (!equals_ignoring_case(page.scheme, "http") && !equals_ignoring_case(page.scheme, "https")) {
    return false;
  }
  return std::any_of(
      registered_schemes.begin(), registered_schemes.end(), [&](std::string_view scheme) {
        return !scheme.empty() &&
               equals_ignoring_case(page.authority, std::string(scheme) + ".localhost");
      });
}

}  // namespace

CallerOrigin classify_origin(std::string_view page_url, std::string_view content_origin,
                             std::span<const std::string_view> registered_schemes) {
  CallerOrigin origin{.local = false, .url = std::string(page_url)};
  if (const auto page = split_url(page_url)) {
    origin.local =
        is_content_address(*page, content_origin) || is_loopback_form(*page, registered_schemes);
  }
  if (!content_origin.empty() && page_url.size() > content_origin.size() &&
      page_url.starts_with(content_origin) && page_url[content_origin.size()] == '/') {
    origin.local = true;
  }
  return origin;
}

}  // namespace velmora::bridge
