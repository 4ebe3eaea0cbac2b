/*
 * Drives the opener plug-in through handle with a fake system, the built-in permission set and a
 * two-thread worker pool, turning each asynchronous reply into a value through a promise. The
 * tests check that an allowed URL is opened off the calling thread, that refused or malformed
 * calls answer an error without touching the system, that reveal makes one call per folder, that
 * unknown or differently cased commands are not taken, and that the link-click script is there
 * only when the plug-in is built with true.
 */
#include "bridge/opener/opener_plugin.hpp"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "bridge/gate.hpp"
#include "fake_system.hpp"
#include "shell/ipc/invocation.hpp"
#include "shell/worker_pool.hpp"

namespace velmora::bridge::opener {
namespace {

using nlohmann::json;

struct PluginTest : testing::Test {
  std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
  // The gate and the pool are declared before the plug-in, so they are built before it and
  // destroyed after it.
  PermissionGate gate{PermissionSet::built_in().value()};
  shell::WorkerPool workers{2};
  OpenerPlugin plugin{system, true};

  void SetUp() override {
    system->existing = {"/a/one.mp4", "/a/two.mp4"};
    // handle is called only after this succeeds, with the gate and workers set up above.
    ASSERT_TRUE(plugin.initialize(shell::PluginContext{gate, workers}));
  }

  struct Answer {
    bool taken = false;
    shell::ReplyOutcome outcome;
    bool on_caller_thread = false;
  };

  // Hands one call to the plug-in and waits for its reply.
  Answer call(const std::string& command, json payload) {
    // The promise is shared with the reply closure so it stays alive if the reply runs after this
    // frame; future.get blocks until a worker answers.
    auto answered =
        std::make_shared<std::promise<std::pair<shell::ReplyOutcome, std::thread::id>>>();
    auto future = answered->get_future();
    shell::Invocation invocation;
    invocation.key = "plugin:opener|" + command;
    invocation.command = command;
    invocation.payload = std::move(payload);
    invocation.reply = shell::Reply([answered](shell::ReplyOutcome o) {
      answered->set_value({std::move(o), std::this_thread::get_id()});
    });
    Answer answer;
    answer.taken = plugin.handle(invocation);
    // A call that is not taken gets no reply, so waiting on the future here would block.
    if (!answer.taken) return answer;
    auto [outcome, thread] = future.get();
    answer.outcome = std::move(outcome);
    // The thread that replied is compared with the test's thread to show the work ran on a worker.
    answer.on_caller_thread = thread == std::this_thread::get_id();
    return answer;
  }
};

TEST_F(PluginTest, OpenUrlWithinTheScopeOpensItOnAWorkerThread) {
  Answer answer = call("open_url", {{"url", "https://example.com/"}});
  ASSERT_TRUE(answer.taken);
  EXPECT_TRUE(answer.outcome.ok);
  EXPECT_TRUE(answer.outcome.value.is_null());
  EXPECT_FALSE(answer.on_caller_thread);
  EXPECT_EQ(system->calls, std::vector<std::string>{"open https://example.com/"});
}

TEST_F(PluginTest, RefusalsAndArgumentErrorsOpenNothing) {
  const std::pair<std::pair<const char*, json>, std::string> cases[] = {
      {{"open_url", {{"url", "https://x"}, {"with", "inAppBrowser"}}},
       "Not allowed to open url https://x with inAppBrowser"},
      {{"open_url", {{"url", "file:///etc/hosts"}}}, "Not allowed to open url file:///etc/hosts"},
      {{"open_url", json::object()},
       "invalid args `url` for command `open_url`: command open_url missing required key url"},
      {{"open_url", {{"url", "https://x"}, {"with", 3}}},
       "invalid args `with` for command `open_url`: invalid type: integer `3`, expected a string"},
      {{"open_path", {{"path", "/a/one.mp4"}}}, "Not allowed to open path /a/one.mp4"},
      {{"reveal_item_in_dir", {{"paths", "/a/one.mp4"}}},
       "invalid args `paths` for command `reveal_item_in_dir`: invalid type: string "
       "\"/a/one.mp4\", expected a sequence"},
      {{"reveal_item_in_dir", {{"paths", {"/a/one.mp4", "/a/gone.mp4"}}}}, "path doesn't exist"},
  };
  for (const auto& [request, expected] : cases) {
    Answer answer = call(request.first, request.second);
    ASSERT_TRUE(answer.taken) << request.first;
    EXPECT_FALSE(answer.outcome.ok) << request.first;
    EXPECT_EQ(answer.outcome.value, expected);
  }
  // Every case fails before the fake system records anything, including the reveal case whose
  // first path exists.
  EXPECT_TRUE(system->calls.empty());
}

TEST_F(PluginTest, RevealShowsEachFolderOnceAndAnswersNull) {
  Answer answer = call("reveal_item_in_dir", {{"paths", {"/a/one.mp4", "/a/two.mp4"}}});
  EXPECT_TRUE(answer.outcome.ok);
  EXPECT_TRUE(answer.outcome.value.is_null());
  EXPECT_EQ(system->calls, std::vector<std::string>{"show /a: /a/one.mp4 /a/two.mp4"});
}

TEST_F(PluginTest, OtherCommandsAreNotTaken) {
  EXPECT_FALSE(call("open_folder", json::object()).taken);
  EXPECT_FALSE(call("Open_url", {{"url", "https://x"}}).taken);
}

TEST_F(PluginTest, TheLinkClickScriptComesOnlyWhenAskedFor) {
  ASSERT_EQ(plugin.page_scripts().size(), 1u);
  EXPECT_NE(plugin.page_scripts()[0].find("plugin:opener|open_url"), std::string_view::npos);
  EXPECT_TRUE(OpenerPlugin(system, false).page_scripts().empty());
}

}  // namespace
}  // namespace velmora::bridge::opener
