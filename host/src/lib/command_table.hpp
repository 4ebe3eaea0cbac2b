// The program's own commands that a page may invoke, by exact name.
#pragma once

#include <string>
#include <string_view>

#include "shell/plugin.hpp"

namespace velmora {

// The greeting for `name`, taken as it is (no trimming, escaping or length limit).
std::string greet(std::string_view name);

class CommandTable final : public shell::CommandHandler {
 public:
  // Takes the call when its name matches an entry exactly (byte for byte, letter case
  // included) and answers it; otherwise leaves it to the bridge.
  bool dispatch(shell::Invocation& call) override;
};

}  // namespace velmora
