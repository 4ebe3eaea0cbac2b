// The few operating-system services that the shell needs beyond the standard library.
// One implementation per system (os_linux.cpp, later os_windows.cpp).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace velmora::shell::os {

// Starts a thread with exactly `stack_bytes` of stack, whatever the environment's default
// thread stack size, and gives it `name`. Returns a joiner that waits for the thread to end.
// Fails with the system's error text when the thread cannot be created.
Result<std::function<void()>> spawn_thread(std::string_view name, std::size_t stack_bytes,
                                           std::function<void()> body);

// Fills `out` with bytes from the system's cryptographic random source.
Result<void> random_bytes(void* out, std::size_t size);

// Ends the process at once with `status`, after flushing the standard streams. No thread is
// joined and no static object is destroyed, so threads still at work cannot trip over them.
[[noreturn]] void exit_process(int status);

}  // namespace velmora::shell::os
