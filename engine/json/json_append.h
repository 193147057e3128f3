// JSON numbers appended to a caller's buffer, byte for byte as Json::dump()
// writes them, for writers that put out a line every frame and must not
// build a Json (nor allocate) for it.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A whole number.
void AppendJsonInt(std::string& out, int64_t value);
// A floating-point number: the shortest text that reads back the same, with
// ".0" on whole numbers; NaN and infinities as null.
void AppendJsonDouble(std::string& out, double value);

}  // namespace eng
