// Template parsing and the numeric reads of a configuration value.
#include "platform/config_template.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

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

}  // namespace

std::optional<ConfigTemplate> ParseConfigTemplate(const std::string& text, std::string& why) {
  if (text.size() > kMaxTemplateBytes) {
    why = fmt::format("template of {} bytes is over the {} byte limit", text.size(),
                      kMaxTemplateBytes);
    return std::nullopt;
  }
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "not a JSON object of key -> value";
    return std::nullopt;
  }
  ConfigTemplate t;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (it.key().empty() || v.is_null()) continue;
    if (v.is_string())
      t.values.emplace_back(it.key(), v.get<std::string>());
    else
      t.values.emplace_back(it.key(),
                            v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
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
