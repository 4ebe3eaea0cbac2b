// Answers the web view's requests for the private origin from the asset table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.hpp"
#include "content/asset_table.hpp"

namespace velmora::content {

struct ServedAsset {
  std::string bytes;
  std::string content_type;
  std::optional<std::string> policy_header;  // Content-Security-Policy; none is configured
};

using Header = std::pair<std::string, std::string>;

struct Response {
  int status;
  std::vector<Header> headers;
  std::string body;
};

// Read-only after construction; resolve and respond may run on several threads at once.
class ContentScheme {
 public:
  // `table` must outlive the scheme. `origin_text` is scheme and host without a trailing
  // "/", e.g. "velmora://localhost". `extra_headers` go in front of every response's own.
  ContentScheme(const AssetTable& table, std::string origin_text,
                std::vector<Header> extra_headers = {});

  // The asset for a request path ("/", "/styles.css", ...), falling back to
  // "<path>.html", then "<path>/index.html", then the start page "/index.html".
  // Fails with "asset not found: <path>" only when even the start page is missing.
  Result<ServedAsset> resolve(std::string_view request_path) const;

  // The full response for a request URL; query and fragment are ignored, and a URL outside
  // the origin is answered with the start page. Failures become a status-500 response.
  Response respond(std::string_view url) const;

 private:
  // The path part of `url`, or "" when the URL is not below the origin.
  std::string_view request_path_of(std::string_view url) const;
  Response error_response(const std::string& message) const;

  const AssetTable& table_;
  std::string origin_;
  std::vector<Header> extra_headers_;
};

}  // namespace velmora::content
