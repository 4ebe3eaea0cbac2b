/*
 * Scans HTML text for inline script and style bodies: the main loop skips comments and other tags,
 * recognises an opening tag by name, reads its attributes to see whether a script has src, and
 * takes the text up to the matching closing tag. The returned views point into the input, so the
 * input must outlive them.
 */
#include "content/pack/inline_blocks.hpp"

#include <optional>

namespace velmora::content::pack {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` holds `lower_word` at `pos`, letters compared in any case.
bool has_word_at(std::string_view text, std::size_t pos, std::string_view lower_word) {
  // The first test keeps the subtraction from wrapping when pos lies past the end.
  if (pos > text.size() || text.size() - pos < lower_word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < lower_word.size(); ++i) {
    if (ascii_lower(text[pos + i]) != lower_word[i]) {
      return false;
    }
  }
  return true;
}

// Whether a tag name that ends at `pos` really ends there ("<scripts>" is another tag).
bool ends_tag_name(std::string_view text, std::size_t pos) {
  // End of text counts as a name boundary, so a bare "</script" at the very end still closes the
  // block.
  return pos == text.size() || is_space(text[pos]) || text[pos] == '>' || text[pos] == '/';
}

struct OpeningTag {
  std::size_t end;  // just past its ">"
  bool has_src;
};

// Reads the attributes of a tag whose name ends at `pos`, up to and including its ">".
// Nothing when the document ends inside the tag.
std::optional<OpeningTag> read_opening_tag(std::string_view html, std::size_t pos) {
  bool has_src = false;
  while (pos < html.size()) {
    const char c = html[pos];
    if (c == '>') {
      return OpeningTag{pos + 1, has_src};
    }
    if (is_space(c) || c == '/') {
      ++pos;
      continue;
    }
    const std::size_t name_start = pos;
    while (pos < html.size() && !is_space(html[pos]) && html[pos] != '/' && html[pos] != '>' &&
           html[pos] != '=') {
      ++pos;
    }
    // Only a name of exactly three characters can be "src", so "srcset" or "data-src" do not mark
    // a script as external.
    if (pos - name_start == 3 && has_word_at(html, name_start, "src")) {
      has_src = true;
    }
    while (pos < html.size() && is_space(html[pos])) ++pos;
    if (pos >= html.size() || html[pos] != '=') {
      continue;
    }
    ++pos;
    while (pos < html.size() && is_space(html[pos])) ++pos;
    if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
      // Quoted values are skipped whole, so a ">" inside quotes does not end the tag; an unmatched
      // quote leaves the tag unread.
      const std::size_t close = html.find(html[pos], pos + 1);
      if (close == std::string_view::npos) {
        return std::nullopt;
      }
      pos = close + 1;
    } else {
      while (pos < html.size() && !is_space(html[pos]) && html[pos] != '>') ++pos;
    }
  }
  return std::nullopt;
}

// Start of the first "</name" from `pos` that closes the element, or the end of the text.
std::size_t find_closing_tag(std::string_view html, std::size_t pos, std::string_view name) {
  for (std::size_t lt = html.find("</", pos); lt != std::string_view::npos;
       lt = html.find("</", lt + 2)) {
    // has_word_at ignores letter case, so "</SCRIPT>" closes a script, while "</scriptx" is passed
    // over.
    if (has_word_at(html, lt + 2, name) && ends_tag_name(html, lt + 2 + name.size())) {
      return lt;
    }
  }
  return html.size();
}

}  // namespace

std::vector<InlineBlock> find_inline_blocks(std::string_view html) {
  struct Element {
    std::string_view name;
    DigestKind kind;
  };
  constexpr Element elements[] = {{"script", DigestKind::script}, {"style", DigestKind::style}};

  std::vector<InlineBlock> blocks;
  std::size_t pos = 0;
  while ((pos = html.find('<', pos)) != std::string_view::npos) {
    if (html.substr(pos).starts_with("<!--")) {
      const std::size_t end = html.find("-->", pos + 4);
      pos = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const Element* element = nullptr;
    for (const Element& candidate : elements) {
      const std::size_t name_end = pos + 1 + candidate.name.size();
      // Without a match the scan moves one character on, so other tags and their attributes are
      // read as ordinary text.
      if (has_word_at(html, pos + 1, candidate.name) && ends_tag_name(html, name_end)) {
        element = &candidate;
      }
    }
    if (element == nullptr) {
      ++pos;
      continue;
    }
    const auto tag = read_opening_tag(html, pos + 1 + element->name.size());
    if (!tag) {
      // An opening tag cut off by the end of the document ends the whole scan; blocks found before
      // it are still returned.
      break;
    }
    const std::size_t close = find_closing_tag(html, tag->end, element->name);
    const bool external = element->kind == DigestKind::script && tag->has_src;
    if (!external) {
      blocks.push_back({element->kind, html.substr(tag->end, close - tag->end)});
    }
    // Scanning resumes at the "<" of the closing tag, which matches neither name and is passed
    // over; a close at the end of the text ends the loop.
    pos = close;
  }
  return blocks;
}

}  // namespace velmora::content::pack
