#include "shell/platform.hpp"

// Linked into the product executable: it never accepts automation.
bool velmora::shell::automation_allowed() {
  return false;
}
