// The per-run key in the form the page's bridge script carries it, and its comparison.
#pragma once

#include <string>
#include <string_view>

#include "shell/app_builder.hpp"

namespace velmora::shell {

std::string run_key_text(const RunKey& key);  // 32 lowercase hex digits

// Compares in time independent of where the texts differ.
bool run_key_matches(const RunKey& key, std::string_view text);

}  // namespace velmora::shell
