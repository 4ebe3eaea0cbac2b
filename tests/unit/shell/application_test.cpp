/*
 * Tests Application against a fake platform that logs each windowing request, fails at the event
 * loop or window step when told to, runs its ready callback at once and runs posted tasks inline.
 * Failures at build time come back as errors. Checks made while running sit inside death tests,
 * because run ends the process: each check aborts on a mismatch and the test expects exit status
 * 0. The tests cover plug-in start order, the main window's setup, bridge routing by run key and
 * frame origin, and exit status 101 when the window cannot be created.
 */
#include "shell/application.hpp"

#include <gtest/gtest.h>

#include "shell/failure_report.hpp"
#include "shell/run_key.hpp"

namespace velmora::shell {
namespace {

// Records what the application asks of the windowing system; fails where told to.
struct FakePlatform final : Platform {
  struct Log {
    std::vector<std::string> calls;
    std::vector<WebViewSetup> windows;
  };
  // The log is held by reference so the test can still read it once the application owns the
  // platform.
  explicit FakePlatform(Log& sink) : log(sink) {}

  Result<void> create_event_loop() override {
    log.calls.push_back("event loop");
    if (fail_loop) return Error{"cannot open display"};
    return {};
  }
  Result<void> create_window(const config::WindowSettings& settings, const config::IconImage&,
                             const WebViewSetup& setup) override {
    log.calls.push_back("window " + settings.label);
    if (fail_window) return Error{"no window today"};
    log.windows.push_back(setup);
    return {};
  }
  // Calls on_ready synchronously and only then returns exit_status, so all work done at ready
  // finishes before the loop's status is handed back.
  int run(std::function<void()> on_ready) override {
    log.calls.push_back("run");
    on_ready();
    return exit_status;
  }
  void request_exit(int) override {}
  // Runs the task at once on the calling thread instead of queueing it.
  void post_to_main(std::function<void()> task) override { task(); }

  Log& log;
  bool fail_loop = false;
  bool fail_window = false;
  int exit_status = 0;
};

struct NamedPlugin final : Plugin {
  // Every plug-in shares one order vector by reference, so the vector records the sequence of
  // initialisation; when fails is set, initialize records its name first and then returns
  // "broken".
  NamedPlugin(std::string name, std::vector<std::string>& order, bool fails = false)
      : name_(std::move(name)), order_(order), fails_(fails) {}
  std::string_view name() const override { return name_; }
  Result<void> initialize(const PluginContext&) override {
    order_.push_back(name_);
    if (fails_) return Error{"broken"};
    return {};
  }
  std::string name_;
  std::vector<std::string>& order_;
  bool fails_;
};

HostContext test_context() {
  return HostContext{config::HostConfig::built_in().value(),
                     content::AssetTable(content::AssetTableData{}),
                     bridge::PermissionGate(bridge::PermissionSet::built_in().value())};
}

// The factory captures log by reference, so the Log must outlive every platform it creates; the
// three flags are copied into each new platform.
Application::PlatformFactory fake(FakePlatform::Log& log, bool fail_loop = false,
                                  bool fail_window = false, int exit_status = 0) {
  return [&log, fail_loop, fail_window, exit_status](WorkerPool&) {
    auto platform = std::make_unique<FakePlatform>(log);
    platform->fail_loop = fail_loop;
    platform->fail_window = fail_window;
    platform->exit_status = exit_status;
    return platform;
  };
}

TEST(Application, BuildFailsWhenTheEventLoopCannotBeCreated) {
  FakePlatform::Log log;
  // The event loop's error message becomes the build error unchanged.
  auto app = Application::build(AppBuilder::create().value(), test_context(), fake(log, true));
  ASSERT_FALSE(app);
  EXPECT_EQ(app.error().message, "cannot open display");
}

TEST(Application, PluginsInitialiseInListOrderAndAFailureNamesThePlugin) {
  FakePlatform::Log log;
  std::vector<std::string> order;
  auto builder = AppBuilder::create().value();
  builder.register_plugin(std::make_unique<NamedPlugin>("first", order));
  builder.register_plugin(std::make_unique<NamedPlugin>("second", order, true));
  builder.register_plugin(std::make_unique<NamedPlugin>("third", order));
  auto app = Application::build(std::move(builder), test_context(), fake(log));
  ASSERT_FALSE(app);
  EXPECT_EQ(app.error().message, "plugin second failed to initialize: broken");
  // Initialisation stops at the first failing plug-in, so third is never initialised.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(ApplicationDeathTest, OpensTheMainWindowAtTheFirstTurnAndExitsWithTheLoopStatus) {
  EXPECT_EXIT(
      {
        FakePlatform::Log log;
        auto app = Application::build(AppBuilder::create().value(), test_context(), fake(log));
        app.value()->run([&](LifecycleEvent event) {
          // Other lifecycle events are ignored; only ready triggers the checks.
          if (event != LifecycleEvent::ready) return;
          // The window is open before the program hears that the loop is ready.
          bool ok = log.calls == std::vector<std::string>{"event loop", "run", "window main"} &&
                    log.windows.size() == 1 && log.windows[0].start_url == "velmora://localhost/" &&
                    log.windows[0].scheme_name == "velmora" &&
                    log.windows[0].identifier == "com.quorvik.velmora" &&
                    log.windows[0].init_scripts.size() == 5 &&
                    log.windows[0].bridge_world_scripts.size() == 1 &&
                    log.windows[0].serve("velmora://localhost/").status == 500;
          // Aborting turns a failed check into a non-zero exit, which is the only result the
          // parent test process sees.
          if (!ok) std::abort();
        });
      },
      testing::ExitedWithCode(0), "");
}

// Posts `call` to the window's bridge the way its script world does; returns the reply text.
std::string post(const WebViewSetup& setup, const nlohmann::json& call, const char* frame) {
  // The reply is read as soon as on_message returns, so this relies on the reply being sent before
  // it returns, as the inline post_to_main allows.
  std::string reply;
  // The call travels as a JSON string under "call", next to the frame URL and a top-frame flag.
  setup.on_message(IpcMessage{
      .text = nlohmann::json{{"call", call.dump()}, {"frame", frame}, {"top", true}}.dump(),
      .view_url = frame,
      .window_label = "main",
      .send_reply = [&](std::string text) { reply = std::move(text); },
  });
  return reply;
}

TEST(ApplicationDeathTest, RoutesBridgeMessagesCarryingThisRunsKey) {
  EXPECT_EXIT(
      {
        FakePlatform::Log log;
        auto builder = AppBuilder::create().value();
        const std::string key = run_key_text(builder.run_key());
        auto app = Application::build(std::move(builder), test_context(), fake(log));
        app.value()->run([&](LifecycleEvent event) {
          if (event != LifecycleEvent::ready) return;
          const WebViewSetup& setup = log.windows.at(0);
          // From the app's own origin the call is routed but unknown to the empty handler; from
          // another origin the ACL refuses it; a wrong key is refused; and a "plugin:tray|"
          // command loses its prefix in the not-found message.
          const nlohmann::json greet = {
              {"cmd", "greet"}, {"key", key}, {"payload", {{"name", "A"}}}};
          // The test's handler takes no command, so a routed call comes back "not found".
          bool ok =
              post(setup, greet, "velmora://localhost/") ==
                  R"({"error":"Command greet not found","ok":false})" &&
              post(setup, greet, "http://127.0.0.1/") ==
                  R"({"error":"Command greet not allowed by ACL","ok":false})" &&
              post(setup, {{"cmd", "greet"}, {"key", "x"}}, "velmora://localhost/")
                      .find("does not carry this run's bridge key") != std::string::npos &&
              post(setup, {{"cmd", "plugin:tray|new"}, {"key", key}}, "velmora://localhost/") ==
                  R"({"error":"Command new not found","ok":false})";
          if (!ok) std::abort();
        });
      },
      testing::ExitedWithCode(0), "");
}

// Build still succeeds here; the window failure appears only inside run, and the report names the
// thread set just before.
TEST(ApplicationDeathTest, AWindowThatCannotBeCreatedEndsTheProcessWith101) {
  EXPECT_EXIT(
      {
        set_report_thread_name("main");
        FakePlatform::Log log;
        auto app = Application::build(AppBuilder::create().value(), test_context(),
                                      fake(log, false, true));
        app.value()->run([](LifecycleEvent) {});
      },
      testing::ExitedWithCode(101), "thread 'main' failed: Failed to setup app: no window today");
}

}  // namespace
}  // namespace velmora::shell
