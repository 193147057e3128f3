// Binary searches over the sorted range tables: this runs for every character
// of every event name.
#include "game/sdk/unicode_chars.h"

#include <algorithm>

namespace unicode {

namespace {
constexpr char32_t kMaxCodePoint = 0x10FFFF;
}  // namespace

Category GeneralCategory(char32_t c) {
  if (c > kMaxCodePoint) return Category::Cn;
  // The last run starting at or before c; the low byte of the key is the
  // category, so 0xff sorts after every run that starts at c.
  const uint32_t key = static_cast<uint32_t>(c) << 8 | 0xffu;
  const auto it = std::upper_bound(kCategoryRuns.begin(), kCategoryRuns.end(), key);
  return static_cast<Category>(*(it - 1) & 0xffu);
}

char32_t ToLower(char32_t c) {
  const auto it = std::upper_bound(kLowerRanges.begin(), kLowerRanges.end(), c,
                                   [](char32_t v, const LowerRange& r) { return v < r.first; });
  if (it == kLowerRanges.begin()) return c;
  const LowerRange& r = *(it - 1);
  if (c > r.last || (c - r.first) % r.stride != 0) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + r.delta);
}

bool IsWhiteSpace(char32_t c) {
  const auto it = std::upper_bound(kWhiteSpaceRanges.begin(), kWhiteSpaceRanges.end(), c,
                                   [](char32_t v, const CodeRange& r) { return v < r.first; });
  return it != kWhiteSpaceRanges.begin() && c <= (it - 1)->last;
}

}  // namespace unicode
