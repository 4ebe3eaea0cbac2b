/*
 * Makes a Reply's sink run at most once: settling clears the sink before calling it, and a Reply
 * that is overwritten or destroyed while still holding a sink rejects its call.
 */
#include "shell/ipc/invocation.hpp"

namespace velmora::shell {

Reply& Reply::operator=(Reply&& other) noexcept {
  if (this != &other) {
    if (sink_) settle({false, "the call was dropped without a reply"});
    sink_ = std::exchange(other.sink_, nullptr);
  }
  return *this;
}

Reply::~Reply() {
  if (sink_) settle({false, "the command ended without replying"});
}

void Reply::settle(ReplyOutcome outcome) {
  if (!sink_) return;  // already settled: a second answer is ignored
  Sink sink = std::exchange(sink_, nullptr);
  sink(std::move(outcome));
}

}  // namespace velmora::shell
