// The scripts that the shell adds to every page, in the order they must run (before any
// script of the page itself).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/host_config.hpp"
#include "shell/plugin.hpp"

namespace velmora::shell {

struct PathSeparators {
  std::string_view sep;        // between the parts of a path
  std::string_view delimiter;  // between paths in a list
};

// Linux's separators; the Windows build passes its own.
inline constexpr PathSeparators kPosixSeparators{"/", ":"};

std::vector<std::string> page_initialization_scripts(
    const config::HostConfig& config, const std::vector<std::unique_ptr<Plugin>>& plugins,
    PathSeparators separators = kPosixSeparators);

}  // namespace velmora::shell
