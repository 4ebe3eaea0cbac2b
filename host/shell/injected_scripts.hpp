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

// The scripts of the page's own script world, in order: the host flag, the bridge (carrying
// `run_key`), the path separators, each plug-in's scripts, then the global interface scripts.
std::vector<std::string> page_initialization_scripts(
    const config::HostConfig& config, const std::vector<std::unique_ptr<Plugin>>& plugins,
    std::string_view run_key, PathSeparators separators = kPosixSeparators);

// The script world that alone talks to the host, and the scripts that run in it.
inline constexpr std::string_view kBridgeWorld = "velmora";
inline constexpr std::string_view kBridgeHandler = "velmora";
std::vector<std::string> bridge_world_scripts();

}  // namespace velmora::shell
