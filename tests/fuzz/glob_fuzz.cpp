// Glob patterns and texts from arbitrary bytes: the first NUL splits pattern from text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/glob.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto split = input.find('\0');
  std::string_view pattern = input.substr(0, split);
  std::string_view text = split == std::string_view::npos ? input : input.substr(split + 1);
  auto glob = velmora::bridge::Glob::compile(pattern);
  if (glob) (void)glob.value().matches(text);
  return 0;
}
