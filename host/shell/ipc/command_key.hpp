// Splits a command key: "plugin:NAME|COMMAND" names a plug-in command, anything else is one of
// the program's own commands.
#pragma once

#include <string_view>

namespace velmora::shell {

struct CommandKey {
  bool plugin = false;
  std::string_view plugin_name;  // text after "plugin:" up to the first "|"
  std::string_view command;      // after that "|" up to the next "|" (plug-in) or the whole key
};

CommandKey split_command_key(std::string_view key);

}  // namespace velmora::shell
