#include "content/content_scheme.hpp"

#include <exception>

#include "content/asset_key.hpp"
#include "content/content_type.hpp"
#include "content/text_decoding.hpp"

namespace velmora::content {
namespace {

constexpr std::string_view start_page_key = "/index.html";

// The requested path: the request path without one trailing "/", percent-decoded, read as
// UTF-8 and without one leading "/"; "index.html" when nothing is left.
std::string requested_path_of(std::string_view request_path) {
  if (request_path.ends_with('/')) {
    request_path.remove_suffix(1);
  }
  std::string decoded = to_valid_utf8(percent_decode(request_path));
  if (decoded.empty()) {
    return "index.html";
  }
  if (decoded.starts_with('/')) {
    decoded.erase(0, 1);
  }
  return decoded;
}

}  // namespace

ContentScheme::ContentScheme(const AssetTable& table, std::string origin_text,
                             std::vector<Header> extra_headers)
    : table_(table), origin_(std::move(origin_text)), extra_headers_(std::move(extra_headers)) {}

Result<ServedAsset> ContentScheme::resolve(std::string_view request_path) const {
  const std::string requested = requested_path_of(request_path);

  // Each candidate is tried only when the one before it is missing or fails to decode.
  const std::string candidates[] = {
      asset_key(requested),
      asset_key(requested + ".html"),
      asset_key(requested + "/index.html"),
      std::string(start_page_key),
  };
  for (const std::string& key : candidates) {
    std::optional<std::string> bytes = table_.find(key);
    if (!bytes) {
      continue;
    }
    // HTML goes out as valid UTF-8. This is also where a configured content security
    // policy would be completed from table_.digests_for(key); none is configured, so no
    // policy header is produced.
    if (key.ends_with(".html")) {
      bytes = to_valid_utf8(*bytes);
    }
    std::string type = content_type_for(requested, *bytes);
    return ServedAsset{std::move(*bytes), std::move(type), std::nullopt};
  }
  return Error{"asset not found: " + requested};
}

std::string_view ContentScheme::request_path_of(std::string_view url) const {
  url = url.substr(0, url.find_first_of("?#"));
  if (url.size() > origin_.size() && url.starts_with(origin_)) {
    return url.substr(origin_.size());
  }
  return {};
}

Response ContentScheme::respond(std::string_view url) const {
  try {
    Result<ServedAsset> served = resolve(request_path_of(url));
    if (!served) {
      return error_response(served.error().message);
    }
    ServedAsset& asset = served.value();
    Response response{200, extra_headers_, std::move(asset.bytes)};
    response.headers.emplace_back("Access-Control-Allow-Origin", origin_);
    response.headers.emplace_back("Content-Type", std::move(asset.content_type));
    if (asset.policy_header) {
      response.headers.emplace_back("Content-Security-Policy", std::move(*asset.policy_header));
    }
    return response;
  } catch (const std::exception& e) {
    // Out of memory while decoding, say: answer this request and keep serving others.
    return error_response(e.what());
  }
}

Response ContentScheme::error_response(const std::string& message) const {
  Response response{500, extra_headers_, message};
  response.headers.emplace_back("Access-Control-Allow-Origin", origin_);
  response.headers.emplace_back("Content-Type", "text/plain");
  return response;
}

}  // namespace velmora::content
