// A remote-configuration template: a JSON object of key -> value, where a
// value is text. Numbers and booleans are taken as written; an object or an
// array (a settings group, a level document) as its compact JSON text.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Largest template the client accepts, in bytes.
inline constexpr size_t kMaxTemplateBytes = 1 << 20;

struct ConfigTemplate {
  // In the order of the document.
  std::vector<std::pair<std::string, std::string>> values;
};

// Client and config server: nullopt with the reason when `text` is not a
// usable template (too large, not JSON, not an object). Null values are left
// out.
std::optional<ConfigTemplate> ParseConfigTemplate(const std::string& text, std::string& why);

// Typed reads of a value's text. Numbers are plain decimal text (surrounding
// white space allowed); infinities, NaN and trailing text do not parse.
std::optional<double> ParseDecimal(const std::string& text);
// A whole number only: "2.5" and "1e3" do not parse.
std::optional<int64_t> ParseInteger(const std::string& text);

}  // namespace platform
