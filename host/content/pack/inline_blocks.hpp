// Finds the inline <script> and <style> blocks of an HTML file, whose digests a content
// security policy needs.
#pragma once

#include <string_view>
#include <vector>

#include "content/asset_table.hpp"

namespace velmora::content::pack {

struct InlineBlock {
  DigestKind kind;
  std::string_view text;  // exactly what lies between the opening and the closing tag

  friend bool operator==(const InlineBlock&, const InlineBlock&) = default;
};

// The blocks in document order. A <script> with a src attribute is external and not listed;
// tags inside HTML comments are ignored; tag and attribute names match in any letter case.
// An unclosed block runs to the end of the document, as a browser would read it.
// A deliberately small scanner, not a full HTML tokenizer: it does not know about tags
// inside <textarea> or <title> text, for example, which our pages do not use.
std::vector<InlineBlock> find_inline_blocks(std::string_view html);

}  // namespace velmora::content::pack
