// The message that the page's side of the bridge sends for each call. Two layers:
//  - the call, written by the page's own script world: {"cmd", "key", "payload"} or
//    {"cmd", "key", "bytes": base64};
//  - the envelope, added by the bridge's isolated script world, which page scripts cannot
//    reach: {"call": <the call's text>, "frame": <the sending frame's URL>, "top": <bool>}.
// The frame URL comes from the engine's own location object, never from the page's claims.
#pragma once

#include <string>
#include <string_view>

#include "common/result.hpp"
#include "shell/ipc/invocation.hpp"

namespace velmora::shell {

struct CallMessage {
  std::string key;      // the command key as invoked
  std::string run_key;  // the per-run key the call carries
  Payload payload;
  std::string frame_url;
  bool top_frame = false;
};

// Parses a message; an Error says what is wrong with it. Never throws.
Result<CallMessage> parse_call_message(std::string_view text);

// The reply the page's side reads: {"ok": true, "value": ...} or {"ok": false, "error": ...}.
std::string encode_reply(const ReplyOutcome& outcome);

}  // namespace velmora::shell
