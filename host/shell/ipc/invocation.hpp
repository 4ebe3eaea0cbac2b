// One page-to-host call as the bridge hands it to a command, with its one-shot reply.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "bridge/grant.hpp"

namespace velmora::shell {

// A JSON value (normally an object of named arguments) or raw bytes.
using Payload = std::variant<nlohmann::json, std::vector<std::uint8_t>>;

struct ReplyOutcome {
  bool ok = false;
  nlohmann::json value;  // the result, or the error value (usually a text)
};

// Settles a call exactly once. A reply dropped without an answer rejects the call, so the
// page's promise never hangs.
class Reply {
 public:
  using Sink = std::function<void(ReplyOutcome)>;

  Reply() = default;
  explicit Reply(Sink sink) : sink_(std::move(sink)) {}
  Reply(Reply&& other) noexcept : sink_(std::exchange(other.sink_, nullptr)) {}
  Reply& operator=(Reply&& other) noexcept;
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  ~Reply();

  void resolve(nlohmann::json value) { settle({true, std::move(value)}); }
  void reject(nlohmann::json error) { settle({false, std::move(error)}); }
  bool settled() const { return !sink_; }

 private:
  void settle(ReplyOutcome outcome);
  Sink sink_;
};

struct Invocation {
  std::string key;      // as invoked: "greet", "plugin:window|title"
  std::string command;  // the command name (after the "|" for plug-in commands)
  Payload payload;
  std::string window_label;
  std::string webview_label;
  bridge::CallerOrigin origin;
  std::vector<bridge::CommandGrant> grants;  // what the gate found
  Reply reply;
};

}  // namespace velmora::shell
