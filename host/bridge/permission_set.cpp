/*
 * Answers access questions from the resolved PermissionTables. resolve_access looks a command key
 * up first in the denied table, then in the allowed table. It keeps only the grants whose origin
 * context fits and whose window or webview label globs match. The scope getters return pointers
 * into the tables, which stay valid only as long as the set lives.
 */
#include "bridge/permission_set.hpp"

#include <algorithm>

namespace velmora::bridge {
namespace {

bool any_matches(const std::vector<Glob>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const Glob& pattern) { return pattern.matches(label); });
}

}  // namespace

Result<PermissionSet> PermissionSet::built_in() {
  // The catalogue is resolved before it is moved into the set on the return line, so the order of
  // these statements matters.
  auto catalogue = built_in_catalogue();
  auto tables = resolve_capability(catalogue, built_in_capability());
  if (!tables) return tables.error();
  return PermissionSet(std::move(tables).value(), std::move(catalogue));
}

Result<PermissionSet> PermissionSet::resolve(const PermissionCatalogue& catalogue,
                                             const Capability& capability) {
  auto tables = resolve_capability(catalogue, capability);
  if (!tables) return tables.error();
  return PermissionSet(std::move(tables).value(), catalogue);
}

std::optional<std::vector<CommandGrant>> PermissionSet::resolve_access(
    std::string_view key, std::string_view window_label, std::string_view webview_label,
    const CallerOrigin& origin) const {
  if (const auto denied = tables_.denied.find(key); denied != tables_.denied.end()) {
    // A denial is judged on origin context alone. Window and webview labels play no part, so a
    // matching denial blocks the call from every window.
    const bool applies = std::any_of(
        denied->second.begin(), denied->second.end(),
        [&](const CommandGrant& grant) { return context_matches(grant.context, origin); });
    if (applies) return std::nullopt;
  }
  const auto allowed = tables_.allowed.find(key);
  if (allowed == tables_.allowed.end()) return std::nullopt;

  std::vector<CommandGrant> selected;
  for (const auto& grant : allowed->second) {
    if (context_matches(grant.context, origin) &&
        (any_matches(grant.webviews, webview_label) || any_matches(grant.windows, window_label))) {
      selected.push_back(grant);
    }
  }
  if (selected.empty()) return std::nullopt;
  return selected;
}

const ScopeSet* PermissionSet::global_scope(std::string_view plugin) const {
  const auto found = tables_.global_scopes.find(plugin);
  return found == tables_.global_scopes.end() ? nullptr : &found->second;
}

const ScopeSet* PermissionSet::command_scope(std::uint64_t id) const {
  const auto found = tables_.command_scopes.find(id);
  return found == tables_.command_scopes.end() ? nullptr : &found->second;
}

}  // namespace velmora::bridge
