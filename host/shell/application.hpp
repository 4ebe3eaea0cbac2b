// The running application: the built-in context, the event loop and the windows.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "common/result.hpp"
#include "content/content_scheme.hpp"
#include "shell/app_builder.hpp"
#include "shell/ipc/router.hpp"
#include "shell/platform.hpp"
#include "shell/worker_pool.hpp"
#include "src/lib/host_context.hpp"

namespace velmora::shell {

enum class LifecycleEvent { ready, exit_requested, loop_ended };

class Application {
 public:
  using PlatformFactory = std::function<std::unique_ptr<Platform>(WorkerPool&)>;

  // Creates the event loop on the calling thread and initialises the plug-ins in list order.
  // `make` chooses the windowing system (tests pass a fake one).
  static Result<std::unique_ptr<Application>> build(AppBuilder builder, HostContext context,
                                                    const PlatformFactory& make);

  // Runs the event loop; never returns. The process ends with the loop's status (0 once the
  // last window is closed) or with 101 when a window cannot be opened.
  [[noreturn]] void run(const std::function<void(LifecycleEvent)>& on_event);

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  Application(AppBuilder builder, HostContext context);
  void open_windows();

  void on_message(IpcMessage message) const;

  AppBuilder builder_;
  HostContext context_;
  std::unique_ptr<CommandHandler> command_handler_;
  std::vector<std::unique_ptr<Plugin>> builtin_groups_;
  std::optional<Router> router_;
  content::ContentScheme scheme_;
  WorkerPool workers_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace velmora::shell
