// What the context thread builds from the program's constant data and hands over by value.
#pragma once

#include "bridge/gate.hpp"
#include "config/host_config.hpp"
#include "content/asset_table.hpp"

namespace velmora {

struct HostContext {
  config::HostConfig config;
  content::AssetTable assets;
  bridge::PermissionGate permissions;
};

}  // namespace velmora
