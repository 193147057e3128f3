// Numbers through the same conversions Json::dump() uses, so a line written
// here reads and compares as the Json one did.
#include "engine/json/json_append.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

void AppendJsonInt(std::string& out, int64_t value) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, static_cast<size_t>(end - text));
}

void AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // dump()'s own digit writer: std::to_chars and fmt differ from it on whole
  // numbers and, rarely, in the last digits.
  char text[64];
  const char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
  out.append(text, static_cast<size_t>(end - text));
}

}  // namespace eng
