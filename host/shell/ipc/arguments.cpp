/*
 * Reads named arguments out of an invocation's JSON payload and turns every failure into an Error
 * with the bridge's wording. Each reader first calls lookup, which rejects byte payloads, finds
 * the key in an object payload and reports a missing required key. The reader then checks the JSON
 * type and builds a type error through describe_found.
 */
#include "shell/ipc/arguments.hpp"

namespace velmora::shell {
namespace {

using nlohmann::json;

Error argument_error(const Invocation& call, std::string_view key, const std::string& reason) {
  return Error{"invalid args `" + std::string(key) + "` for command `" + call.command +
               "`: " + reason};
}

Error type_error(const Invocation& call, std::string_view key, const json& found,
                 std::string_view expected_text) {
  return argument_error(
      call, key,
      "invalid type: " + describe_found(found) + ", expected " + std::string(expected_text));
}

// The value under `key`, or nothing when the payload has no such key. A null value counts as
// absent for optional arguments; required ones treat it as a value of the wrong type.
Result<const json*> lookup(const Invocation& call, std::string_view key, bool required) {
  // Byte payloads carry no named keys, so any keyed lookup fails here, required or not.
  if (std::holds_alternative<std::vector<std::uint8_t>>(call.payload)) {
    return argument_error(call, key,
                          "command " + call.command + " expected a value for key " +
                              std::string(key) + " but the IPC call used a bytes payload");
  }
  const json& payload = std::get<json>(call.payload);
  const json* value = nullptr;
  // A payload that is not an object (array, string, number) behaves as if every key were missing.
  if (payload.is_object()) {
    auto it = payload.find(key);
    if (it != payload.end()) value = &*it;
  }
  if (!value) {
    if (required) {
      return argument_error(
          call, key, "command " + call.command + " missing required key " + std::string(key));
    }
    return static_cast<const json*>(nullptr);
  }
  // A required null passes through and fails the caller's type check; e.g. {"path": null} gives
  // "invalid type: null, expected a string".
  if (value->is_null() && !required) return static_cast<const json*>(nullptr);
  return value;
}

}  // namespace

std::string describe_found(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case json::value_t::string:
      // Dumped with quotes and escapes; invalid UTF-8 is replaced instead of throwing, so building
      // the error cannot itself fail.
      return "string " + value.dump(-1, ' ', false, json::error_handler_t::replace);
    case json::value_t::array:
      return "sequence";
    case json::value_t::object:
      return "map";
    // Reached only by the remaining JSON types, binary and discarded values.
    default:
      return "bytes";
  }
}

Result<std::string> required_string(const Invocation& call, std::string_view key,
                                    std::string_view expected_text) {
  auto value = lookup(call, key, true);
  if (!value) return value.error();
  if (!value.value()->is_string()) return type_error(call, key, *value.value(), expected_text);
  return value.value()->get<std::string>();
}

Result<std::optional<std::string>> optional_string(const Invocation& call, std::string_view key,
                                                   std::string_view expected_text) {
  auto value = lookup(call, key, false);
  if (!value) return value.error();
  if (!value.value()) return std::optional<std::string>();
  if (!value.value()->is_string()) return type_error(call, key, *value.value(), expected_text);
  return std::optional<std::string>(value.value()->get<std::string>());
}

Result<std::vector<std::string>> required_string_list(const Invocation& call,
                                                      std::string_view key) {
  auto value = lookup(call, key, true);
  if (!value) return value.error();
  const json& list = *value.value();
  if (!list.is_array()) return type_error(call, key, list, expected::sequence);
  std::vector<std::string> out;
  for (const json& item : list) {
    // One non-string element fails the whole list, and the error describes that element; e.g.
    // ["a", 3] gives "invalid type: integer `3`, expected a string".
    if (!item.is_string()) return type_error(call, key, item, expected::string);
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace velmora::shell
