// Arbitrary request URLs and paths against the real embedded front end: every one must get a
// response (the start page at worst), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/content_scheme.hpp"
#include "content/origin.hpp"

using namespace velmora::content;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AssetTable table(embedded_assets());
  static const ContentScheme scheme(table, std::string(origin));
  std::string text(reinterpret_cast<const char*>(data), size);
  Response direct = scheme.respond(text);
  Response rooted = scheme.respond(std::string(origin) + "/" + text);
  if (direct.status != 200 || rooted.status != 200) __builtin_trap();  // index.html always exists
  return 0;
}
