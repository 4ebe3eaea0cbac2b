// The opener plug-in: hands links, files and folders to the operating system.
//   plugin:opener|open_url            {url, with?}
//   plugin:opener|reveal_item_in_dir  {paths}
//   plugin:opener|open_path           {path, with?}
// Each command runs on the worker pool and answers null, or fails with the error's text.
// It also adds the link-click script, which sends links meant for a new window to open_url.
#pragma once

#include <memory>

#include "bridge/opener/system.hpp"
#include "shell/plugin.hpp"

namespace velmora::bridge::opener {

class OpenerPlugin final : public shell::Plugin {
 public:
  // `link_clicks`: whether the link-click script is added to pages.
  OpenerPlugin(std::shared_ptr<System> system, bool link_clicks);

  std::string_view name() const override { return "opener"; }
  Result<void> initialize(const shell::PluginContext& context) override;
  std::vector<std::string_view> page_scripts() const override;
  bool handle(shell::Invocation& call) override;

 private:
  std::shared_ptr<System> system_;
  bool link_clicks_;
  const PermissionGate* permissions_ = nullptr;
  shell::WorkerPool* workers_ = nullptr;
};

}  // namespace velmora::bridge::opener
