/*
 * Builds and runs the application. build creates the platform and its event loop, initialises the
 * built-in groups and then the program's plug-ins, and hands them to the router with the command
 * handler. run starts the loop, whose first task opens the configured windows; each window's
 * message callback feeds on_message. on_message decodes a bridge call, rejects it if it lacks this
 * run's key, decides whether the caller is local, and routes it with a reply that goes back
 * through the web view.
 */
#include "shell/application.hpp"

#include <thread>

#include "bridge/origin_rules.hpp"
#include "content/origin.hpp"
#include "shell/builtin_groups.hpp"
#include "shell/failure_report.hpp"
#include "shell/injected_scripts.hpp"
#include "shell/ipc/call_message.hpp"
#include "shell/os.hpp"
#include "shell/run_key.hpp"

namespace velmora::shell {
namespace {

// hardware_concurrency may return 0 when the count is unknown. Anything below 2 becomes 2, so a
// single core still gets two workers, while eight cores give eight.
std::size_t worker_count() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores < 2 ? 2 : cores;
}

}  // namespace

// Members start in declaration order, so builder_ is moved in before command_handler_ takes its
// handler, and context_ is ready before scheme_ reads its assets.
Application::Application(AppBuilder builder, HostContext context)
    : builder_(std::move(builder)),
      context_(std::move(context)),
      command_handler_(builder_.take_command_handler()),
      scheme_(context_.assets, std::string(content::origin)),
      workers_(worker_count()) {}

Result<std::unique_ptr<Application>> Application::build(AppBuilder builder, HostContext context,
                                                        const PlatformFactory& make) {
  std::unique_ptr<Application> app(new Application(std::move(builder), std::move(context)));
  // The factory receives workers_ by reference. Its address stays fixed because the application
  // lives on the heap and cannot be copied.
  app->platform_ = make(app->workers_);
  if (auto loop = app->platform_->create_event_loop(); !loop) return loop.error();

  // The built-in command groups first, each initialised as it is registered; then the
  // program's plug-ins in list order.
  std::vector<Plugin*> routed;
  const PluginContext plugin_context{app->context_.permissions, app->workers_};
  app->builtin_groups_ = make_builtin_groups();
  for (auto& group : app->builtin_groups_) {
    if (auto init = group->initialize(plugin_context); !init) return init.error();
    routed.push_back(group.get());
  }
  for (auto& plugin : app->builder_.plugins()) {
    // Only plug-in failures are prefixed with the plug-in's name; a built-in group's error is
    // returned as it is. Any early return destroys the partly built application.
    if (auto init = plugin->initialize(plugin_context); !init) {
      return Error{"plugin " + std::string(plugin->name()) +
                   " failed to initialize: " + init.error().message};
    }
    routed.push_back(plugin.get());
  }
  // The router is built only after every group and plug-in has initialised, and it receives them
  // in the order they were collected.
  app->router_.emplace(app->context_.permissions, std::move(routed), *app->command_handler_);
  return app;
}

void Application::open_windows() {
  WebViewSetup setup;
  setup.identifier = context_.config.identifier;
  setup.app_name = context_.config.package.app_name;
  setup.app_version = context_.config.package.app_version;
  setup.init_scripts = page_initialization_scripts(context_.config, builder_.plugins(),
                                                   run_key_text(builder_.run_key()));
  setup.bridge_world = std::string(kBridgeWorld);
  setup.bridge_handler = std::string(kBridgeHandler);
  setup.bridge_world_scripts = bridge_world_scripts();
  setup.on_message = [this](IpcMessage message) { on_message(std::move(message)); };
  setup.scheme_name = std::string(content::scheme_name);
  setup.serve = [scheme = &scheme_](std::string_view url) { return scheme->respond(url); };

  // Only start_url differs between windows. fail ends the process with status 101, so windows
  // after a failing one are never opened.
  for (const auto& window : context_.config.windows) {
    if (!window.create_at_start) continue;
    setup.start_url = content::start_url(window.start_page);
    auto created = platform_->create_window(window, context_.config.window_icon, setup);
    if (!created) fail("Failed to setup app: " + created.error().message);
  }
}

void Application::on_message(IpcMessage message) const {
  Reply reply([send = std::move(message.send_reply)](ReplyOutcome outcome) {
    send(encode_reply(outcome));
  });
  auto parsed = parse_call_message(message.text);
  if (!parsed) {
    reply.reject(parsed.error().message);
    return;
  }
  CallMessage& call = parsed.value();
  // This is checked before anything else in the call is used, so a call without the injected
  // scripts' key never reaches the router.
  if (!run_key_matches(builder_.run_key(), call.run_key)) {
    reply.reject("the call does not carry this run's bridge key; it was not dispatched");
    return;
  }

  // Local only when the engine places the sending frame on our own origin; for the top frame
  // the web view's own address must agree.
  const std::string_view schemes[] = {content::scheme_name};
  bridge::CallerOrigin origin = bridge::classify_origin(call.frame_url, content::origin, schemes);
  // A top frame that claims the local origin while the view's own address is elsewhere is demoted:
  // it becomes non-local, with the view's address as its origin.
  if (origin.local && call.top_frame &&
      !bridge::classify_origin(message.view_url, content::origin, schemes).local) {
    origin = bridge::CallerOrigin{false, message.view_url};
  }

  router_->route(Invocation{
      .key = std::move(call.key),
      .command = {},
      .payload = std::move(call.payload),
      .window_label = message.window_label,
      .webview_label = message.window_label,  // each window holds one web view of its name
      .origin = std::move(origin),
      .grants = {},
      .reply = std::move(reply),
  });
}

void Application::run(const std::function<void(LifecycleEvent)>& on_event) {
  // The ready task runs inside the loop, so windows open only once it is running. The reference
  // capture of on_event holds because platform_->run returns only when the loop ends.
  int status = platform_->run([&] {
    open_windows();
    on_event(LifecycleEvent::ready);
  });
  on_event(LifecycleEvent::loop_ended);
  os::exit_process(status);
}

}  // namespace velmora::shell
