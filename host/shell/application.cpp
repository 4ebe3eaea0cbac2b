#include "shell/application.hpp"

#include <thread>

#include "content/origin.hpp"
#include "shell/failure_report.hpp"
#include "shell/injected_scripts.hpp"
#include "shell/os.hpp"

namespace velmora::shell {
namespace {

std::size_t worker_count() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores < 2 ? 2 : cores;
}

}  // namespace

Application::Application(AppBuilder builder, HostContext context)
    : builder_(std::move(builder)),
      context_(std::move(context)),
      command_handler_(builder_.take_command_handler()),
      scheme_(context_.assets, std::string(content::origin)),
      workers_(worker_count()) {}

Result<std::unique_ptr<Application>> Application::build(AppBuilder builder, HostContext context,
                                                        const PlatformFactory& make) {
  std::unique_ptr<Application> app(new Application(std::move(builder), std::move(context)));
  app->platform_ = make(app->workers_);
  if (auto loop = app->platform_->create_event_loop(); !loop) return loop.error();
  for (auto& plugin : app->builder_.plugins()) {
    if (auto init = plugin->initialize(); !init) {
      return Error{"plugin " + std::string(plugin->name()) +
                   " failed to initialize: " + init.error().message};
    }
  }
  return app;
}

void Application::open_windows() {
  WebViewSetup setup;
  setup.identifier = context_.config.identifier;
  setup.app_name = context_.config.package.app_name;
  setup.app_version = context_.config.package.app_version;
  setup.init_scripts = page_initialization_scripts(context_.config, builder_.plugins());
  setup.scheme_name = std::string(content::scheme_name);
  setup.serve = [scheme = &scheme_](std::string_view url) { return scheme->respond(url); };

  for (const auto& window : context_.config.windows) {
    if (!window.create_at_start) continue;
    setup.start_url = content::start_url(window.start_page);
    auto created = platform_->create_window(window, context_.config.window_icon, setup);
    if (!created) fail("Failed to setup app: " + created.error().message);
  }
}

void Application::run(const std::function<void(LifecycleEvent)>& on_event) {
  int status = platform_->run([&] {
    open_windows();
    on_event(LifecycleEvent::ready);
  });
  on_event(LifecycleEvent::loop_ended);
  os::exit_process(status);
}

}  // namespace velmora::shell
