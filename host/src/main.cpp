#include "shell/failure_report.hpp"
#include "src/lib/run.hpp"

// The command line is not interpreted: arguments are accepted and ignored.
int main() {
  // Failure reports call this thread "main"; its kernel name stays the process name.
  velmora::shell::set_report_thread_name("main");
  velmora::run();
}
