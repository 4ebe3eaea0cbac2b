#include "bridge/opener/scope_check.hpp"

#include "bridge/glob.hpp"

namespace velmora::bridge::opener {
namespace {

bool app_condition_holds(const ScopeValue& entry, const std::optional<std::string>& program) {
  auto app = entry.find("app");
  if (app == entry.end()) return !program;
  if (app->is_boolean()) return app->get<bool>();
  if (app->is_string()) return program && *program == app->get_ref<const std::string&>();
  return false;  // an "app" of any other type allows nothing
}

// An entry matches when it has the wanted form, its pattern matches the whole target and its
// program condition holds. Entries of the other form, or with a pattern that does not compile,
// match nothing.
bool entry_matches(const ScopeValue& entry, std::string_view form, std::string_view target,
                   const std::optional<std::string>& program) {
  if (!entry.is_object()) return false;
  auto pattern = entry.find(form);
  if (pattern == entry.end() || !pattern->is_string()) return false;
  auto glob = Glob::compile(pattern->get_ref<const std::string&>());
  return glob && glob.value().matches(target) && app_condition_holds(entry, program);
}

bool any_matches(const std::vector<ScopeValue>& entries, std::string_view form,
                 std::string_view target, const std::optional<std::string>& program) {
  for (const ScopeValue& entry : entries) {
    if (entry_matches(entry, form, target, program)) return true;
  }
  return false;
}

Result<void> check(const ScopeEntries& scope, std::string_view form, std::string_view target,
                   const std::optional<std::string>& program) {
  if (!any_matches(scope.deny, form, target, program) &&
      any_matches(scope.allow, form, target, program)) {
    return {};
  }
  std::string text = "Not allowed to open " + std::string(form) + " " + std::string(target);
  if (program) text += " with " + *program;
  return Error{text};
}

}  // namespace

Result<void> check_url(const ScopeEntries& scope, std::string_view url,
                       const std::optional<std::string>& program) {
  return check(scope, "url", url, program);
}

Result<void> check_path(const ScopeEntries& scope, std::string_view path,
                        const std::optional<std::string>& program) {
  return check(scope, "path", path, program);
}

}  // namespace velmora::bridge::opener
