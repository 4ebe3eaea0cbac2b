#include "shell/ipc/call_message.hpp"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

using nlohmann::json;

std::string envelope(const json& call, const char* frame = "velmora://localhost/",
                     bool top = true) {
  return json{{"call", call.dump()}, {"frame", frame}, {"top", top}}.dump();
}

TEST(CallMessage, ReadsTheCallAndTheFrameTheEngineReported) {
  auto parsed = parse_call_message(
      envelope({{"id", 1}, {"cmd", "greet"}, {"key", "abc"}, {"payload", {{"name", "A"}}}},
               "http://127.0.0.1:8000/x", false));
  ASSERT_TRUE(parsed) << parsed.error().message;
  const CallMessage& m = parsed.value();
  EXPECT_EQ(m.key, "greet");
  EXPECT_EQ(m.run_key, "abc");
  EXPECT_EQ(std::get<json>(m.payload), (json{{"name", "A"}}));
  EXPECT_EQ(m.frame_url, "http://127.0.0.1:8000/x");
  EXPECT_FALSE(m.top_frame);
}

TEST(CallMessage, MissingPayloadIsAnEmptyObjectAndMissingKeyIsEmpty) {
  auto parsed = parse_call_message(envelope({{"cmd", "greet"}}));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(std::get<json>(parsed.value().payload), json::object());
  EXPECT_EQ(parsed.value().run_key, "");
}

TEST(CallMessage, BytesArriveAsBase64) {
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"", {}},
      {"AA==", {0}},
      {"AAE=", {0, 1}},
      {"/+8A", {0xff, 0xef, 0}},
      {"eyJuYW1lIjoiQSJ9", {'{', '"', 'n', 'a', 'm', 'e', '"', ':', '"', 'A', '"', '}'}},
  };
  for (const auto& [text, bytes] : cases) {
    auto parsed = parse_call_message(envelope({{"cmd", "greet"}, {"bytes", text}}));
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(parsed.value().payload), bytes) << text;
  }
}

TEST(CallMessage, MalformedMessagesAreErrorsNotCrashes) {
  const std::string cases[] = {
      "",
      "not json",
      "[]",
      R"({"call":"{}","frame":"x"})",
      R"({"call":1,"frame":"x","top":true})",
      R"({"call":"{}","frame":"x","top":"yes"})",
      envelope(json::array()),
      envelope({{"cmd", 5}}),
      envelope({{"payload", {}}}),
      envelope({{"cmd", "greet"}, {"bytes", "A"}}),
      envelope({{"cmd", "greet"}, {"bytes", "A==="}}),
      envelope({{"cmd", "greet"}, {"bytes", "A=AA"}}),
      envelope({{"cmd", "greet"}, {"bytes", "!!!!"}}),
      envelope({{"cmd", "greet"}, {"bytes", 12}}),
      envelope({{"cmd", "greet"}, {"bytes", ""}, {"payload", {}}}),
      R"({"call":"{\"cmd\":\"greet\"","frame":"x","top":true})",
  };
  for (const std::string& text : cases) {
    auto parsed = parse_call_message(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_TRUE(parsed.error().message.starts_with("invalid IPC message: ")) << text;
  }
}

TEST(CallMessage, RepliesAreJsonEnvelopesEvenForInvalidText) {
  EXPECT_EQ(encode_reply({true, "Hello"}), R"({"ok":true,"value":"Hello"})");
  EXPECT_EQ(encode_reply({false, "Command x not found"}),
            R"({"error":"Command x not found","ok":false})");
  EXPECT_EQ(json::parse(encode_reply({true, std::string("\xff")}))["value"], "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmora::shell
