/*
 * Maps exact command names to handlers in a fixed table. dispatch scans the table in order and
 * runs the first match, and that handler answers the call itself.
 */
#include "src/lib/command_table.hpp"

#include <array>
#include <utility>

#include "shell/ipc/arguments.hpp"
#include "shell/ipc/invocation.hpp"

namespace velmora {
namespace {

void greet_command(shell::Invocation& call) {
  // When reading "name" fails, the call is rejected with the reader's message, so a taken call
  // still gets its one answer.
  auto name = shell::required_string(call, "name", shell::expected::borrowed_string);
  if (!name) {
    call.reply.reject(name.error().message);
    return;
  }
  call.reply.resolve(greet(name.value()));
}

using Handler = void (*)(shell::Invocation&);
constexpr std::array<std::pair<std::string_view, Handler>, 1> kCommands{{
    {"greet", greet_command},
}};

}  // namespace

std::string greet(std::string_view name) {
  return "Hello, " + std::string(name) + "! You've been greeted by velmora's native host!";
}

bool CommandTable::dispatch(shell::Invocation& call) {
  for (const auto& [command, handler] : kCommands) {
    // Plain == compares bytes, so "Greet" matches nothing and dispatch returns false.
    if (call.command == command) {
      handler(call);
      return true;
    }
  }
  return false;
}

}  // namespace velmora
