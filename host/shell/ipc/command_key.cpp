/*
 * Splits a command key into views of the same text, so the result must not outlive the key string;
 * e.g. "plugin:fs|read|x" gives fs and read.
 */
#include "shell/ipc/command_key.hpp"

namespace velmora::shell {

CommandKey split_command_key(std::string_view key) {
  constexpr std::string_view prefix = "plugin:";
  if (!key.starts_with(prefix)) return {false, {}, key};
  std::string_view rest = key.substr(prefix.size());
  auto bar = rest.find('|');
  if (bar == std::string_view::npos) return {true, rest, {}};
  std::string_view command = rest.substr(bar + 1);
  return {true, rest.substr(0, bar), command.substr(0, command.find('|'))};
}

}  // namespace velmora::shell
