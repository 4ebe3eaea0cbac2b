// Builds the HostContext on a thread of its own with a fixed 8 MiB stack, the way start-up
// needs it: the main thread waits, then takes the result by move.
#pragma once

#include <cstddef>
#include <functional>

#include "common/result.hpp"
#include "src/lib/host_context.hpp"

namespace velmora {

inline constexpr std::size_t kContextThreadStack = 0x800000;  // 8 MiB, whatever `ulimit -s` says
inline constexpr const char* kContextThreadName = "context-builder";

// The HostContext from the program's built-in data.
Result<HostContext> build_host_context();

// Runs `build` on the context thread and returns what it built. Every failure ends the
// process with status 101 after its report: the thread cannot be created, or `build` fails
// (reported by the context thread itself, then by the main thread).
HostContext build_on_context_thread(const std::function<Result<HostContext>()>& build);

}  // namespace velmora
