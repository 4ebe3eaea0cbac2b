#include "shell/ipc/router.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::shell {
namespace {

using nlohmann::json;

// A plug-in that takes the commands it knows, replies with what it saw, or throws.
struct EchoPlugin final : Plugin {
  explicit EchoPlugin(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  bool handle(Invocation& call) override {
    if (call.command == "version") throw std::runtime_error("boom");
    if (call.command != "title" && call.command != "open_url") return false;
    call.reply.resolve(name_ + ":" + call.command + ":" + std::to_string(call.grants.size()));
    return true;
  }
  std::string name_;
};

struct OwnCommands final : CommandHandler {
  bool dispatch(Invocation& call) override {
    if (call.command != "greet") return false;
    call.reply.resolve("greeted");
    return true;
  }
};

struct Harness {
  bridge::PermissionGate gate{bridge::PermissionSet::built_in().value()};
  EchoPlugin window{"window"}, opener{"opener"}, app{"app"};
  OwnCommands own;
  Router router{gate, {&window, &opener, &app}, own};

  // Routes one call; returns every reply it got, as "ok:value" or "err:value".
  std::vector<std::string> route(std::string key, bool local = true, std::string label = "main") {
    auto replies = std::make_shared<std::vector<std::string>>();
    Invocation call;
    call.key = std::move(key);
    call.payload = json::object();
    call.window_label = label;
    call.webview_label = label;
    call.origin = {local, local ? "velmora://localhost/" : "http://127.0.0.1/"};
    call.reply = Reply([replies](ReplyOutcome o) {
      replies->push_back((o.ok ? "ok:" : "err:") + o.value.get<std::string>());
    });
    router.route(std::move(call));
    return *replies;
  }
};

TEST(Router, EveryCallGetsExactlyOneReply) {
  Harness h;
  using V = std::vector<std::string>;
  const std::pair<std::string, V> cases[] = {
      {"greet", {"ok:greeted"}},
      {"Greet", {"err:Command Greet not found"}},
      {"plugin:window|title", {"ok:window:title:1"}},
      {"plugin:opener|open_url", {"ok:opener:open_url:1"}},
      {"plugin:opener|reveal_item_in_dir", {"err:Command reveal_item_in_dir not found"}},
      {"plugin:tray|new", {"err:Command new not found"}},
      {"plugin:__VELMORA_CHANNEL__|fetch", {"err:Command fetch not found"}},
      {"plugin:window|set_title", {"err:Command plugin:window|set_title not allowed by ACL"}},
      {"plugin:nowhere|x", {"err:Command plugin:nowhere|x not allowed by ACL"}},
      {"plugin:window", {"err:Command plugin:window not allowed by ACL"}},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(h.route(key), expected) << key;
}

TEST(Router, RemoteCallersAndOtherWindowsAreRefusedBeforeAnythingRuns) {
  Harness h;
  EXPECT_EQ(h.route("greet", false),
            std::vector<std::string>{"err:Command greet not allowed by ACL"});
  EXPECT_EQ(h.route("plugin:window|title", true, "main2"),
            std::vector<std::string>{"err:Command plugin:window|title not allowed by ACL"});
}

TEST(Router, ACommandThatThrowsStillAnswers) {
  Harness h;
  EXPECT_EQ(h.route("plugin:app|version"),
            std::vector<std::string>{"err:the command failed: boom"});
}

}  // namespace
}  // namespace velmora::shell
