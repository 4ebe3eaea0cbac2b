// What the host assembles on the main thread before the application exists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/result.hpp"
#include "shell/plugin.hpp"

namespace velmora::shell {

// Drawn once per run from the system's random source; the bridge uses it to recognise calls
// that come from the scripts it injected itself.
using RunKey = std::array<std::uint8_t, 16>;

class AppBuilder {
 public:
  // An empty plug-in list, a handler that takes no command and a fresh per-run key.
  static Result<AppBuilder> create();

  void register_plugin(std::unique_ptr<Plugin> plugin);
  void set_command_handler(std::unique_ptr<CommandHandler> handler);

  const RunKey& run_key() const { return run_key_; }
  std::vector<std::unique_ptr<Plugin>>& plugins() { return plugins_; }
  std::unique_ptr<CommandHandler> take_command_handler() { return std::move(handler_); }

 private:
  AppBuilder() = default;

  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::unique_ptr<CommandHandler> handler_;
  RunKey run_key_{};
};

}  // namespace velmora::shell
