// Failure reports on the standard error stream. The program has no console and no log:
// the report is for whoever redirected the stream when starting it.
#pragma once

#include <string_view>

namespace velmora::shell {

// The name that failure reports give the calling thread ("main" for the first thread, whose
// kernel name stays the process name so that ps and top show "velmora").
void set_report_thread_name(std::string_view name);

// Writes "thread '<name>' failed: <message>" for the calling thread.
void report_failure(std::string_view message);

// Reports and ends the process with status 101.
[[noreturn]] void fail(std::string_view message);

inline constexpr int kFailureStatus = 101;

}  // namespace velmora::shell
