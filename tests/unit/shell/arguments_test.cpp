#include "shell/ipc/arguments.hpp"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

using nlohmann::json;

Invocation call_with(Payload payload, std::string command = "greet") {
  Invocation call;
  call.command = std::move(command);
  call.payload = std::move(payload);
  return call;
}

// What reading greet's `name` gives: the text, or the error text.
std::string read_name(Payload payload) {
  auto name = required_string(call_with(std::move(payload)), "name", expected::borrowed_string);
  return name ? "ok:" + name.value() : name.error().message;
}

TEST(Arguments, RequiredTextFromEveryKindOfPayload) {
  const std::string prefix = "invalid args `name` for command `greet`: ";
  const std::string missing = prefix + "command greet missing required key name";
  const auto type = [&](const std::string& found) {
    return prefix + "invalid type: " + found + ", expected a borrowed string";
  };
  const std::pair<const char*, std::string> cases[] = {
      {R"({"name":"Alice"})", "ok:Alice"},
      {R"({"name":""})", "ok:"},
      {R"({"name":"Alice","age":3,"x":null})", "ok:Alice"},
      {R"({"name":"\"q\"\n한국어"})", "ok:\"q\"\n한국어"},
      {R"({})", missing},
      {R"([])", missing},
      {R"(["Alice"])", missing},
      {R"(null)", missing},
      {R"(5)", missing},
      {R"("name")", missing},
      {R"({"Name":"Alice"})", missing},
      {R"({"name":null})", type("null")},
      {R"({"name":true})", type("boolean `true`")},
      {R"({"name":5})", type("integer `5`")},
      {R"({"name":-3})", type("integer `-3`")},
      {R"({"name":18446744073709551615})", type("integer `18446744073709551615`")},
      {R"({"name":2.5})", type("floating point `2.5`")},
      {R"({"name":5.0})", type("floating point `5.0`")},
      {R"({"name":[]})", type("sequence")},
      {R"({"name":{"a":1}})", type("map")},
  };
  for (const auto& [payload, expected_text] : cases) {
    EXPECT_EQ(read_name(json::parse(payload)), expected_text) << payload;
  }
}

TEST(Arguments, BytesPayloadIsRefusedEvenWhenItHoldsJson) {
  std::string text = R"({"name":"Alice"})";
  EXPECT_EQ(read_name(std::vector<std::uint8_t>(text.begin(), text.end())),
            "invalid args `name` for command `greet`: command greet expected a value for key "
            "name but the IPC call used a bytes payload");
}

TEST(Arguments, OptionalTextTreatsNullAsAbsent) {
  for (const char* payload : {R"({})", R"({"with":null})", R"(null)", R"([])"}) {
    auto value = optional_string(call_with(json::parse(payload), "open_url"), "with");
    ASSERT_TRUE(value) << payload;
    EXPECT_FALSE(value.value()) << payload;
  }
  auto given = optional_string(call_with(json::parse(R"({"with":"firefox"})")), "with");
  ASSERT_TRUE(given && given.value());
  EXPECT_EQ(*given.value(), "firefox");
  auto wrong = optional_string(call_with(json::parse(R"({"with":1})"), "open_url"), "with");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().message,
            "invalid args `with` for command `open_url`: invalid type: integer `1`, expected a "
            "string");
}

TEST(Arguments, ListOfTexts) {
  auto call = [](const char* payload) {
    return required_string_list(call_with(json::parse(payload), "reveal_item_in_dir"), "paths");
  };
  auto ok = call(R"({"paths":["/a","/b"]})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok.value(), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_TRUE(call(R"({"paths":[]})"));
  const std::string prefix = "invalid args `paths` for command `reveal_item_in_dir`: ";
  EXPECT_EQ(call(R"({"paths":"/a"})").error().message,
            prefix + "invalid type: string \"/a\", expected a sequence");
  EXPECT_EQ(call(R"({"paths":["/a",2]})").error().message,
            prefix + "invalid type: integer `2`, expected a string");
  EXPECT_EQ(call(R"({})").error().message,
            prefix + "command reveal_item_in_dir missing required key paths");
}

}  // namespace
}  // namespace velmora::shell
