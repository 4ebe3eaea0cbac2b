#pragma once

namespace velmora {

// Starts the program: builds the context, opens the main window and runs the event loop.
// Never returns: the process ends with 0 when the window is closed, 101 on a start-up failure.
[[noreturn]] void run();

}  // namespace velmora
