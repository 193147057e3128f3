// Text to Json with errors as values: a bad document never throws past here.
#include "engine/json/json.h"

namespace eng {

JsonResult<Json> ParseJson(const std::string& text) {
  try {
    return {Json::parse(text)};
  } catch (const Json::parse_error& e) {
    // e.what() already names line and column; the byte offset helps with
    // documents that are one long line (remote values).
    return {std::string("parse error at byte ") + std::to_string(e.byte) + ": " + e.what()};
  } catch (const std::exception& e) {
    return {std::string("parse error: ") + e.what()};
  }
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
