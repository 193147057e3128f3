// Template parsing and the numeric reads of a configuration value.
#include "platform/config_template.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

// Turns a downloaded template into ordered pairs of key and text, and reads such text back as
// numbers. ParseConfigTemplate does the first. ParseDecimal and ParseInteger share ParseWhole,
// which trims the text and then insists that one number uses up all that is left. Malformed input
// comes back as nullopt, not as an exception.
std::string_view Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return std::string_view(s).substr(a, b - a + 1);
}

// The whole trimmed text as a T; a leading '+' is allowed.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  std::string_view s = Trimmed(text);
  if (s.empty()) return std::nullopt;
  // from_chars refuses a leading plus, so "+5" is read as "5". "+-5" keeps its plus and fails;
  // stripping it would yield -5.
  if (s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
  T v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both checks matter: ec catches overflow, and the end pointer catches "2.5" read as an integer,
  // which stops at the point.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

constexpr const char* kNull = "null";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// `i` at the opening quote of a valid string: the index past its closing quote.
size_t SkipString(std::string_view s, size_t i) {
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == '"')
      return i + 1;
  }
  return s.size();
}

// `i` at the start of a valid value: the index past its end.
size_t SkipValue(std::string_view s, size_t i) {
  if (i >= s.size()) return i;
  if (s[i] == '"') return SkipString(s, i);
  if (s[i] == '{' || s[i] == '[') {
    int depth = 0;
    while (i < s.size()) {
      const char c = s[i];
      if (c == '"') {
        i = SkipString(s, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
      ++i;
    }
    return i;
  }
  while (i < s.size() && !IsSpace(s[i]) && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
  return i;
}

// Digits with an optional minus, short enough for a 64-bit integer: the
// library writes those back unchanged, "-0" aside.
bool IsPlainInteger(std::string_view v) {
  const bool negative = !v.empty() && v.front() == '-';
  if (negative) v.remove_prefix(1);
  if (v.empty() || v.size() > 18 || (negative && v == "0")) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// The content of a valid JSON string literal.
std::string StringContent(std::string_view literal) {
  if (literal.find('\\') == std::string_view::npos)
    return std::string(literal.substr(1, literal.size() - 2));
  return nlohmann::json::parse(literal).get<std::string>();
}

// A member's value: a string's content, a number or a literal as the JSON
// library writes it, an object or array as its text without white space.
std::string ValueText(std::string_view v) {
  if (v.front() == '"') return StringContent(v);
  // Literals and whole numbers are written as the library would write them.
  if (v == "true" || v == "false" || v == kNull || IsPlainInteger(v)) return std::string(v);
  if (v.front() != '{' && v.front() != '[') return nlohmann::json::parse(v).dump();
  std::string out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (c == '"') {
      const size_t end = SkipString(v, i);
      out.append(v.substr(i, end - i));
      i = end - 1;
      continue;
    }
    if (!IsSpace(c)) out.push_back(c);
  }
  return out;
}

}  // namespace

namespace {

// ParseFlatObject; `nulls` (when given) says which members are a JSON null.
std::optional<FlatMembers> ScanObject(const std::string& text, std::string& why,
                                      std::vector<bool>* nulls,
                                      std::unordered_map<std::string, size_t>* places = nullptr) {
  // Validated first, so the scan below may trust the syntax. An object type
  // that searches its members per insert made a large template quadratic.
  if (!nlohmann::json::accept(text)) {
    why = "not JSON";
    return std::nullopt;
  }
  const size_t n = text.size();
  size_t i = SkipSpace(text, 0);
  if (i >= n || text[i] != '{') {
    why = "not a JSON object of key -> value";
    return std::nullopt;
  }
  FlatMembers out;
  std::unordered_map<std::string, size_t> own;
  std::unordered_map<std::string, size_t>& seen = places ? *places : own;
  i = SkipSpace(text, i + 1);
  while (i < n && text[i] != '}') {
    const size_t keyEnd = SkipString(text, i);
    std::string key = StringContent(std::string_view(text).substr(i, keyEnd - i));
    i = SkipSpace(text, SkipSpace(text, keyEnd) + 1);  // past the ':'
    const size_t i0 = i, valueEnd = SkipValue(text, i);
    std::string value = ValueText(std::string_view(text).substr(i, valueEnd - i));
    i = SkipSpace(text, valueEnd);
    if (i < n && text[i] == ',') i = SkipSpace(text, i + 1);
    const bool isNull = text.compare(i0, valueEnd - i0, kNull) == 0;
    auto [at, fresh] = seen.try_emplace(key, out.size());
    if (fresh) {
      out.emplace_back(std::move(key), std::move(value));
      if (nulls) nulls->push_back(isNull);
    } else {
      out[at->second].second = std::move(value);
      if (nulls) (*nulls)[at->second] = isNull;
    }
  }
  return out;
}

}  // namespace

std::optional<FlatMembers> ParseFlatObject(const std::string& text, std::string& why) {
  return ScanObject(text, why, nullptr);
}

const std::string* ConfigTemplate::Find(const std::string& key) const {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &values[it->second].second;
}

std::optional<ConfigTemplate> ParseConfigTemplate(const std::string& text, std::string& why) {
  if (text.size() > kMaxTemplateBytes) {
    why = fmt::format("template of {} bytes is over the {} byte limit", text.size(),
                      kMaxTemplateBytes);
    return std::nullopt;
  }
  std::vector<bool> nulls;
  ConfigTemplate t;
  auto members = ScanObject(text, why, &nulls, &t.index);
  if (!members) return std::nullopt;
  const bool dropsSome =
      t.index.count("") || std::find(nulls.begin(), nulls.end(), true) != nulls.end();
  if (!dropsSome) {
    t.values = std::move(*members);
    return t;
  }
  t.index.clear();
  for (size_t m = 0; m < members->size(); ++m) {
    auto& [key, value] = (*members)[m];
    if (key.empty() || nulls[m]) continue;
    t.index.emplace(key, t.values.size());
    t.values.emplace_back(std::move(key), std::move(value));
  }
  return t;
}

std::optional<double> ParseDecimal(const std::string& text) {
  auto v = ParseWhole<double>(text);
  // from_chars reads "inf" and "nan" as valid doubles, so they are turned away here.
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  return ParseWhole<int64_t>(text);
}

}  // namespace platform
