// Unicode character properties the game needs, from its own generated tables
// (one Unicode version on every platform, the web build included).
#pragma once

#include "game/sdk/unicode_tables.h"

namespace unicode {

// Cn for unassigned code points and anything past U+10FFFF.
Category GeneralCategory(char32_t c);
// Simple (one to one) lower-case mapping; c itself when it has none.
char32_t ToLower(char32_t c);
// The White_Space property.
bool IsWhiteSpace(char32_t c);

}  // namespace unicode
