// Reads a command's named arguments from an invocation, with the bridge's error texts:
//   invalid args `{key}` for command `{command}`: {reason}
// Used by every command, the program's own and the plug-ins'.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "shell/ipc/invocation.hpp"

namespace velmora::shell {

// Describes a JSON value for a type error: "null", "boolean `true`", "integer `5`",
// "floating point `2.5`", "string \"x\"", "sequence" or "map".
std::string describe_found(const nlohmann::json& value);

// What the argument's type is called in type errors.
namespace expected {
inline constexpr std::string_view borrowed_string = "a borrowed string";
inline constexpr std::string_view string = "a string";
inline constexpr std::string_view sequence = "a sequence";
}  // namespace expected

// A text argument. `expected_text` names the type in errors.
Result<std::string> required_string(const Invocation& call, std::string_view key,
                                    std::string_view expected_text = expected::string);
Result<std::optional<std::string>> optional_string(
    const Invocation& call, std::string_view key,
    std::string_view expected_text = expected::string);
// A list of texts.
Result<std::vector<std::string>> required_string_list(const Invocation& call, std::string_view key);

}  // namespace velmora::shell
