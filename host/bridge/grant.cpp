/*
 * Local contexts serve only local callers; remote contexts serve only non-local callers whose URL
 * matches the glob.
 */
#include "bridge/grant.hpp"

namespace velmora::bridge {

bool context_matches(const ExecutionContext& context, const CallerOrigin& origin) {
  if (std::holds_alternative<LocalContext>(context)) return origin.local;
  return !origin.local && std::get<RemoteContext>(context).url.matches(origin.url);
}

}  // namespace velmora::bridge
