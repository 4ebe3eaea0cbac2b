// The opener's system calls on Linux: GIO's default handlers, a program started with an
// argument vector (never a shell), and the file manager through the session bus
// (org.freedesktop.FileManager1).
#pragma once

#include <memory>

#include "bridge/opener/system.hpp"

namespace velmora::bridge::opener {

std::shared_ptr<System> make_linux_system();

}  // namespace velmora::bridge::opener
