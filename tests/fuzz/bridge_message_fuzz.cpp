// Feeds arbitrary text to the bridge's message reader and, when it parses, to the key splitter
// and the argument readers: none may crash, hang or leak, whatever a page sends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/ipc/arguments.hpp"
#include "shell/ipc/call_message.hpp"
#include "shell/ipc/command_key.hpp"

using namespace velmora::shell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto message = parse_call_message(text);
  if (!message) return 0;
  Invocation call;
  call.key = message.value().key;
  call.command = std::string(split_command_key(call.key).command);
  call.payload = std::move(message.value().payload);
  (void)required_string(call, "name");
  (void)optional_string(call, "with");
  (void)required_string_list(call, "paths");
  if (auto* json = std::get_if<nlohmann::json>(&call.payload)) {
    (void)encode_reply({true, *json});
    (void)describe_found(*json);
  }
  return 0;
}
