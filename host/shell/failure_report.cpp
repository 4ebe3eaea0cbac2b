/*
 * Formats failure lines with a per-thread name and writes them to standard error; fail also ends
 * the process.
 */
#include "shell/failure_report.hpp"

#include <cstdio>
#include <string>

#include "shell/os.hpp"

namespace velmora::shell {
namespace {
// Each thread has its own name; a thread that never sets one reports "<unnamed>".
thread_local std::string report_name = "<unnamed>";
}

void set_report_thread_name(std::string_view name) {
  report_name = std::string(name);
}

void report_failure(std::string_view message) {
  std::string line = "velmora: thread '" + report_name + "' failed: " + std::string(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void fail(std::string_view message) {
  report_failure(message);
  os::exit_process(kFailureStatus);
}

}  // namespace velmora::shell
