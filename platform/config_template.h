// A remote-configuration template: a JSON object of key -> value, where a
// value is text. Numbers and booleans are taken as written; an object or an
// array (a settings group, a level document) as its compact JSON text.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Largest template the client accepts, in bytes.
inline constexpr size_t kMaxTemplateBytes = 1 << 20;

// Members of a JSON object, in the order of the document; a repeated name
// keeps its first place and its last value.
using FlatMembers = std::vector<std::pair<std::string, std::string>>;

struct ConfigTemplate {
  // In the order of the document, each key once.
  FlatMembers values;
  // Key -> place in `values`, built by the parse (lookups in constant time).
  std::unordered_map<std::string, size_t> index;

  // The value of `key`, or nullptr.
  const std::string* Find(const std::string& key) const;
};

// Client and config server: nullopt with the reason when `text` is not a
// usable template (too large, not JSON, not an object). Null values are left
// out. Linear in the size of the text, and safe on any thread (the client
// parses on its fetch worker).
std::optional<ConfigTemplate> ParseConfigTemplate(const std::string& text, std::string& why);

// The members of a JSON object text: a string member as its content, any
// other value as compact JSON text (objects keep their member order).
// nullopt when `text` is not a JSON object. Linear in the size of the text.
std::optional<FlatMembers> ParseFlatObject(const std::string& text, std::string& why);

// Typed reads of a value's text. Numbers are plain decimal text (surrounding
// white space allowed); infinities, NaN and trailing text do not parse.
std::optional<double> ParseDecimal(const std::string& text);
// A whole number only: "2.5" and "1e3" do not parse.
std::optional<int64_t> ParseInteger(const std::string& text);

}  // namespace platform
