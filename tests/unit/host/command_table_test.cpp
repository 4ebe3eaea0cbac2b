/*
 * Tests the command table through single invocations whose reply closure appends every outcome to
 * a shared list, then reads back whether the table took the call and what it answered while
 * dispatching. The cases check that greet answers once with the greeting, answers once with an
 * argument error when name is missing, matches only its exact name, and that the greeting keeps
 * the name exactly as given.
 */
#include "src/lib/command_table.hpp"

#include <gtest/gtest.h>

#include "shell/ipc/invocation.hpp"

namespace velmora {
namespace {

using nlohmann::json;

struct Outcome {
  bool taken = false;
  std::vector<shell::ReplyOutcome> replies;
};

// The reply closure holds the list through a shared pointer, so the vector stays alive for as long
// as the reply does, even past this function; the key is the bare command name.
Outcome dispatch(std::string command, shell::Payload payload) {
  auto replies = std::make_shared<std::vector<shell::ReplyOutcome>>();
  shell::Invocation call;
  call.key = command;
  call.command = std::move(command);
  call.payload = std::move(payload);
  call.reply = shell::Reply([replies](shell::ReplyOutcome o) { replies->push_back(std::move(o)); });
  CommandTable table;
  // Only what the table answered while dispatching counts: the bridge answers untaken calls.
  bool taken = table.dispatch(call);
  return Outcome{taken, *replies};
}

TEST(CommandTable, GreetAnswersOnceWithTheGreeting) {
  // The extra key is ignored, since only name is required.
  Outcome out = dispatch("greet", json{{"name", "Alice"}, {"extra", 1}});
  ASSERT_TRUE(out.taken);
  ASSERT_EQ(out.replies.size(), 1u);
  EXPECT_TRUE(out.replies[0].ok);
  EXPECT_EQ(out.replies[0].value, greet("Alice"));
}

TEST(CommandTable, GreetRejectsBadArgumentsOnce) {
  Outcome out = dispatch("greet", json::object());
  ASSERT_TRUE(out.taken);
  ASSERT_EQ(out.replies.size(), 1u);
  EXPECT_FALSE(out.replies[0].ok);
  EXPECT_EQ(out.replies[0].value,
            "invalid args `name` for command `greet`: command greet missing required key name");
}

TEST(CommandTable, OnlyTheExactNameMatches) {
  // The names cover case changes, a leading or trailing space, a suffix, a shortened name and the
  // empty string; none may be taken or answered.
  for (const char* name : {"Greet", "GREET", "greet ", " greet", "greet2", "gree", ""}) {
    Outcome out = dispatch(name, json{{"name", "A"}});
    EXPECT_FALSE(out.taken) << name;
    EXPECT_TRUE(out.replies.empty()) << name;
  }
}

TEST(Greeting, KeepsTheNameAsItIsAndEndsWithTheHostSentence) {
  const std::string sentence = " You've been greeted by velmora's native host!";
  EXPECT_EQ(greet("Alice"), "Hello, Alice!" + sentence);
  EXPECT_EQ(greet(""), "Hello, !" + sentence);
  EXPECT_EQ(greet(" \"quoted\"\n한국어 "), "Hello,  \"quoted\"\n한국어 !" + sentence);
}

}  // namespace
}  // namespace velmora
