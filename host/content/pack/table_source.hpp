// Writes packed assets as a C++ source file that defines velmora::content::embedded_assets().
#pragma once

#include <string>

#include "content/pack/packed_assets.hpp"

namespace velmora::content::pack {

// `origin_note` names the packed folder in the file's header comment.
std::string render_table_source(const PackedAssets& packed, const std::string& origin_note);

}  // namespace velmora::content::pack
