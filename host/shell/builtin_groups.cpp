/*
 * Creates one plug-in for each built-in group name, in the fixed order of the list, each supplying
 * only its name.
 */
#include "shell/builtin_groups.hpp"

#include <string>

namespace velmora::shell {
namespace {

// Overrides only name(); every other behaviour comes from Plugin.
class BuiltinGroup final : public Plugin {
 public:
  explicit BuiltinGroup(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::vector<std::unique_ptr<Plugin>> make_builtin_groups() {
  std::vector<std::unique_ptr<Plugin>> groups;
  for (const char* name :
       {"path", "event", "window", "webview", "app", "resources", "image", "menu"}) {
    groups.push_back(std::make_unique<BuiltinGroup>(name));
  }
  return groups;
}

}  // namespace velmora::shell
