/*
 * Assembles the application in a fixed order. The builder gets the opener plug-in and the command
 * table, and then the context is built on its own thread. Both then move into Application::build
 * together with the platform factory, and the loop runs.
 */
#include "src/lib/run.hpp"

#include <memory>

#include "bridge/opener/linux_system.hpp"
#include "bridge/opener/opener_plugin.hpp"
#include "shell/app_builder.hpp"
#include "shell/application.hpp"
#include "shell/failure_report.hpp"
#include "src/lib/command_table.hpp"
#include "src/lib/context_thread.hpp"

namespace velmora {

void run() {
  auto builder = shell::AppBuilder::create();
  if (!builder) shell::fail(builder.error().message);
  builder.value().register_plugin(std::make_unique<bridge::opener::OpenerPlugin>(
      bridge::opener::make_linux_system(), /*link_clicks=*/true));
  builder.value().set_command_handler(std::make_unique<CommandTable>());

  // Built after the builder is configured, so a builder failure ends the process before the
  // context thread starts.
  HostContext context = build_on_context_thread(build_host_context);

  auto app = shell::Application::build(std::move(builder).value(), std::move(context),
                                       shell::make_platform);
  // A failed build ends the process through fail, after its report.
  if (!app) shell::fail("error while running application: " + app.error().message);

  // No lifecycle event needs an answer from the program.
  app.value()->run([](shell::LifecycleEvent) {});
}

}  // namespace velmora
