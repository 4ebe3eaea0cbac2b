/*
 * Creates the builder with a random per-run key and a handler that accepts no command, and stores
 * the plug-ins and any replacement handler until Application::build takes them.
 */
#include "shell/app_builder.hpp"

#include "shell/os.hpp"

namespace velmora::shell {

Result<AppBuilder> AppBuilder::create() {
  AppBuilder builder;
  if (auto drawn = os::random_bytes(builder.run_key_.data(), builder.run_key_.size()); !drawn) {
    return Error{"cannot draw the per-run key: " + drawn.error().message};
  }
  builder.handler_ = std::make_unique<NoCommands>();
  return builder;
}

void AppBuilder::register_plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
}

void AppBuilder::set_command_handler(std::unique_ptr<CommandHandler> handler) {
  handler_ = std::move(handler);
}

}  // namespace velmora::shell
