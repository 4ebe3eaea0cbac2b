#include "shell/platform.hpp"

// Linked only into velmora-automation, the build that WebDriver tests drive.
bool velmora::shell::automation_allowed() {
  return true;
}
