// The program's own commands that a page may invoke, by exact name.
#pragma once

#include "shell/plugin.hpp"

namespace velmora {

class CommandTable final : public shell::CommandHandler {
 public:
  bool dispatch(shell::Invocation& call) override;
};

}  // namespace velmora
