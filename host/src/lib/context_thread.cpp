/*
 * Builds the host context from the built-in configuration, the embedded assets and the built-in
 * permission set. It runs such a build on a dedicated thread, and the main thread reads the
 * outcome once that thread has joined. Any failure there ends the process.
 */
#include "src/lib/context_thread.hpp"

#include <optional>

#include "content/asset_table.hpp"
#include "shell/failure_report.hpp"
#include "shell/os.hpp"

namespace velmora {

Result<HostContext> build_host_context() {
  auto config = config::HostConfig::built_in();
  if (!config) return config.error();
  auto permissions = bridge::PermissionSet::built_in();
  if (!permissions) return permissions.error();
  return HostContext{std::move(config).value(), content::AssetTable(content::embedded_assets()),
                     bridge::PermissionGate(std::move(permissions).value())};
}

HostContext build_on_context_thread(const std::function<Result<HostContext>()>& build) {
  std::optional<HostContext> built;
  bool failed = false;
  // The lambda captures `built` and `failed` by reference, which works only because the join below
  // finishes before they leave scope.
  auto join = shell::os::spawn_thread(kContextThreadName, kContextThreadStack, [&] {
    shell::set_report_thread_name(kContextThreadName);
    auto result = build();
    if (result) {
      built.emplace(std::move(result).value());
    } else {
      shell::report_failure(result.error().message);
      failed = true;
    }
  });
  if (!join) shell::fail("unable to create thread with 8MiB stack: " + join.error().message);
  // Joining first makes `built` and `failed` final before they are read.
  join.value()();  // no time limit; the main thread does nothing else meanwhile
  // On success `built` holds the context, so this check covers a build that reported failure or
  // produced nothing.
  if (failed || !built) shell::fail("the generated context failed during creation");
  return std::move(*built);
}

}  // namespace velmora
