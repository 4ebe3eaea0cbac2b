#include "src/lib/command_table.hpp"

namespace velmora {

// No command of the program's own is offered yet: every call is left to the bridge.
bool CommandTable::dispatch(shell::Invocation&) {
  return false;
}

}  // namespace velmora
