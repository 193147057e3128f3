// JSON of plain records (nlohmann-json, fields mapped by name). Parse and
// shape errors come back as an error value with a message, never as an
// escaped exception.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace eng {

using Json = nlohmann::json;

template <class T>
struct JsonResult {
  std::variant<T, std::string> v;
  bool ok() const { return v.index() == 0; }
  const T& value() const { return std::get<0>(v); }
  T& value() { return std::get<0>(v); }
  const std::string& error() const { return std::get<1>(v); }
};

// Parses text into a Json value.
JsonResult<Json> ParseJson(const std::string& text);

// Text of a value (compact, or indented by `indent`). Strings may carry
// outside bytes (a stored value, a URL): invalid UTF-8 is replaced with
// U+FFFD, never thrown.
std::string DumpJson(const Json& value, int indent = -1);

// Parses text and converts it to T through its from_json (e.g. declared with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT).
template <class T>
JsonResult<T> FromJson(const std::string& text) {
  auto parsed = ParseJson(text);
  if (!parsed.ok()) return {parsed.error()};
  try {
    return {parsed.value().template get<T>()};
  } catch (const std::exception& e) {
    return {std::string("shape error: ") + e.what()};
  }
}

// Compact text of a record. Invalid UTF-8 in strings is replaced rather than
// thrown, so saving a record never fails.
template <class T>
std::string ToJson(const T& value) {
  return DumpJson(Json(value));
}

}  // namespace eng
