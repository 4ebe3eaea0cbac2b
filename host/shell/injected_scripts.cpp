/*
 * Builds the scripts injected into pages by filling placeholders in constant script templates,
 * then appending plug-in and configured scripts. The page-world list starts with the host flag,
 * then the bridge with the run key and pattern filled in, then the path constants with the
 * separators filled in. The bridge world gets only the transport script.
 */
#include "shell/injected_scripts.hpp"

#include <string_view>

namespace velmora::shell::scripts {
extern const std::string_view host_flag;
extern const std::string_view bridge;
extern const std::string_view bridge_transport;
extern const std::string_view path_constants;
}  // namespace velmora::shell::scripts

namespace velmora::shell {
namespace {

// Values substituted into a JavaScript string literal: escape what that needs.
std::string js_string_body(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Only backslash and single quote are escaped, which suits values placed inside single-quoted
    // literals; e.g. it's becomes it\'s.
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out;
}

void replace_all(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not replaced again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string_view pattern_name(config::BridgePattern pattern) {
  // Any pattern other than direct maps to "isolated".
  return pattern == config::BridgePattern::direct ? "direct" : "isolated";
}

}  // namespace

std::vector<std::string> page_initialization_scripts(
    const config::HostConfig& config, const std::vector<std::unique_ptr<Plugin>>& plugins,
    std::string_view run_key, PathSeparators separators) {
  std::vector<std::string> out;
  out.emplace_back(scripts::host_flag);

  std::string bridge(scripts::bridge);
  replace_all(bridge, "@RUN_KEY@", js_string_body(run_key));
  replace_all(bridge, "@PATTERN@", std::string(pattern_name(config.security.bridge_pattern)));
  out.push_back(std::move(bridge));

  std::string paths(scripts::path_constants);
  replace_all(paths, "@SEP@", js_string_body(separators.sep));
  replace_all(paths, "@DELIMITER@", js_string_body(separators.delimiter));
  out.push_back(std::move(paths));

  for (const auto& plugin : plugins) {
    // Plug-in scripts follow in plug-in order, each plug-in's own scripts kept in the order it
    // returns them.
    for (std::string_view script : plugin->page_scripts()) out.emplace_back(script);
  }
  // Decided by the configuration: the list is empty when the global interface is switched off.
  for (std::string_view script : config.global_api_scripts) out.emplace_back(script);
  return out;
}

std::vector<std::string> bridge_world_scripts() {
  return {std::string(scripts::bridge_transport)};
}

}  // namespace velmora::shell
