/*
 * Turns the text that the bridge's isolated world posts into a CallMessage, and serialises the
 * host's answer. Parsing runs in two stages. First the envelope is parsed and its call, frame and
 * top fields are checked. Then the call's own text is parsed again as an object for its command
 * name, run key and payload. Every failure returns an Error prefixed with "invalid IPC message:"
 * instead of throwing.
 */
#include "shell/ipc/call_message.hpp"

#include <array>

namespace velmora::shell {
namespace {

using nlohmann::json;

// This is 64 MiB, and the size is checked before any parsing starts.
constexpr std::size_t kMaxMessageBytes = 64u << 20;  // a page cannot make the host parse more

// Standard base64 with padding, as the page's btoa() writes it.
Result<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  // Built once at compile time: each of the 64 alphabet characters maps to its index, and every
  // other byte maps to -1.
  static constexpr auto table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
      t[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    return t;
  }();
  const Error invalid{"bytes are not valid base64"};
  // Rejects lengths such as 5; an empty text passes and decodes to no bytes.
  if (text.size() % 4 != 0) return invalid;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;

  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Up to two trailing '=' count as padding and feed zero bits, so the last group still
    // completes and the resize below drops the padded bytes. E.g. "TWE=" gives 19, 22, 4, 0, which
    // makes the bytes 'M', 'a', 0, trimmed to "Ma".
    bool pad_position = i >= text.size() - padding;
    int value = pad_position ? 0 : table[static_cast<unsigned char>(text[i])];
    // An '=' before the padding, or any byte outside the alphabet, fails here.
    if (value < 0) return invalid;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (i % 4 == 3) {
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      out.push_back(static_cast<std::uint8_t>(group >> 8));
      out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  out.resize(out.size() - padding);
  return out;
}

Result<json> parse_object(std::string_view text, std::string_view what) {
  // This parse does not throw: malformed text yields a discarded value, which is checked next.
  json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) {
    return Error{std::string(what) + " is not a JSON object"};
  }
  return value;
}

const json* member(const json& object, std::string_view name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

Result<CallMessage> parse_call_message(std::string_view text) {
  if (text.size() > kMaxMessageBytes) return Error{"invalid IPC message: too large"};
  auto envelope = parse_object(text, "the message");
  if (!envelope) return Error{"invalid IPC message: " + envelope.error().message};
  const json* call_text = member(envelope.value(), "call");
  const json* frame = member(envelope.value(), "frame");
  const json* top = member(envelope.value(), "top");
  if (!call_text || !call_text->is_string() || !frame || !frame->is_string() || !top ||
      !top->is_boolean()) {
    return Error{"invalid IPC message: the envelope is incomplete"};
  }

  auto call = parse_object(call_text->get_ref<const std::string&>(), "the call");
  if (!call) return Error{"invalid IPC message: " + call.error().message};
  const json* cmd = member(call.value(), "cmd");
  const json* run_key = member(call.value(), "key");
  if (!cmd || !cmd->is_string()) return Error{"invalid IPC message: no command name"};

  CallMessage message;
  message.key = cmd->get<std::string>();
  // A missing or non-text key becomes an empty run key rather than an error.
  message.run_key = run_key && run_key->is_string() ? run_key->get<std::string>() : "";
  message.frame_url = frame->get<std::string>();
  message.top_frame = top->get<bool>();

  const json* payload = member(call.value(), "payload");
  const json* bytes = member(call.value(), "bytes");
  // Payload and bytes exclude each other; with neither, the payload is an empty object, so
  // argument lookups report missing keys.
  if (payload && bytes) return Error{"invalid IPC message: both a payload and bytes"};
  if (bytes) {
    if (!bytes->is_string()) return Error{"invalid IPC message: bytes are not a text"};
    auto decoded = decode_base64(bytes->get_ref<const std::string&>());
    if (!decoded) return Error{"invalid IPC message: " + decoded.error().message};
    message.payload = std::move(decoded).value();
  } else {
    message.payload = payload ? *payload : json::object();
  }
  return message;
}

std::string encode_reply(const ReplyOutcome& outcome) {
  // A failed outcome puts its value under "error"; e.g. {false, "denied"} dumps as
  // {"error":"denied","ok":false}.
  json reply = {{"ok", outcome.ok}, {outcome.ok ? "value" : "error", outcome.value}};
  // Invalid UTF-8 in a value must not make the reply itself fail.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace velmora::shell
