/*
 * Parses version text by peeling parts off from the right. Everything after the first "+" becomes
 * build labels. Then everything after the first "-" in what remains becomes pre-release labels,
 * and the rest must be exactly three dot-separated numbers. For example, "1.2.3-rc.1+b5" gives 1,
 * 2, 3, pre-release ["rc", "1"] and build ["b5"].
 */
#include "config/semver.hpp"

#include <charconv>

namespace velmora::config {
namespace {

bool is_label_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool parse_number(std::string_view digits, std::uint64_t& out) {
  // Leading zeros are rejected ("01"), but "0" alone passes. A value beyond 64 bits makes
  // from_chars fail, so the whole version fails too.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return ec == std::errc() && end == digits.data() + digits.size();
}

// Splits "a.b.c" into labels; every label must be non-empty and made of label characters.
// Numeric pre-release labels must not have leading zeros.
bool parse_labels(std::string_view text, bool numeric_rule, std::vector<std::string>& out) {
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view label =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty()) return false;
    bool all_digits = true;
    for (char c : label) {
      if (!is_label_char(c)) return false;
      all_digits = all_digits && c >= '0' && c <= '9';
    }
    // Only pre-release labels apply the zero rule: "1.0.0-01" fails, while "1.0.0+01" parses.
    if (numeric_rule && all_digits && label.size() > 1 && label[0] == '0') return false;
    out.emplace_back(label);
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) {
  auto fail = [&] { return Error{"invalid version \"" + std::string(text) + "\""}; };

  std::string_view core = text;
  std::string_view pre;
  std::string_view build;
  bool has_pre = false;
  bool has_build = false;
  if (auto plus = core.find('+'); plus != std::string_view::npos) {
    build = core.substr(plus + 1);
    core = core.substr(0, plus);
    has_build = true;
  }
  if (auto dash = core.find('-'); dash != std::string_view::npos) {
    pre = core.substr(dash + 1);
    core = core.substr(0, dash);
    has_pre = true;
  }

  SemVer version;
  std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    std::size_t dot = core.find('.', start);
    bool last = i == 2;
    if (last != (dot == std::string_view::npos)) return fail();
    std::string_view part = core.substr(start, last ? std::string_view::npos : dot - start);
    if (!parse_number(part, *fields[i])) return fail();
    start = dot + 1;
  }
  // An empty part after the sign, as in "1.2.3-" or "1.2.3+", fails because parse_labels rejects
  // empty labels.
  if (has_pre && !parse_labels(pre, true, version.pre_release)) return fail();
  if (has_build && !parse_labels(build, false, version.build)) return fail();
  return version;
}

}  // namespace velmora::config
