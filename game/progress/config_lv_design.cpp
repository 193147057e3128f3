// JSON mapping of the level-design records and the saved ally formation.
#include "game/progress/config_lv_design.h"

#include <climits>
#include <cstdint>

#include "engine/json/json.h"

namespace {

// A present value of the right type replaces the default; anything else
// leaves it, so a stray field type never discards the rest of a document.
void ReadInt(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return;
  // A fraction is cut towards zero: 2.9 reads as 2 and -2.9 as -2.
  if (it->is_number_float()) {
    double v = it->get<double>();
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return;  // NaN and out of range
    out = static_cast<int>(v);
    return;
  }
  // The parser stores non-negative integers as unsigned. They are compared in that type because a
  // signed read could turn 18446744073709551615 into -1, which would pass the range test below.
  if (it->is_number_unsigned()) {
    unsigned long long v = it->get<unsigned long long>();
    if (v <= static_cast<unsigned long long>(INT32_MAX)) out = static_cast<int>(v);
    return;
  }
  long long v = it->get<long long>();
  if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

template <class T>
void ReadList(const nlohmann::json& j, const char* key, std::vector<T>& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  // Cleared only once the value is known to be an array: a missing key keeps the list as it was,
  // while an empty array empties it.
  out.clear();
  for (const auto& e : *it) {
    T item;
    // The overload is chosen by T, so an LvData element comes back through ReadList for its own
    // two unit lists.
    if (e.is_object()) from_json(e, item);
    out.push_back(std::move(item));  // a non-object element keeps its place with defaults
  }
}

}  // namespace

// Keys that are absent leave d as it is, so the defaults hold only for a freshly built record like
// the one ReadList passes.
void from_json(const nlohmann::json& j, BObjData& d) {
  if (!j.is_object()) return;
  ReadString(j, "type", d.type);
  ReadInt(j, "lv", d.lv);
  ReadInt(j, "posIndex", d.posIndex);
}

void from_json(const nlohmann::json& j, LvData& d) {
  if (!j.is_object()) return;
  ReadInt(j, "lv", d.lv);
  ReadList(j, "liAOData", d.liAOData);
  ReadList(j, "liEOData", d.liEOData);
  ReadInt(j, "lvInfo", d.lvInfo);
}

void from_json(const nlohmann::json& j, ConfigLvDesign& d) {
  if (j.is_object()) ReadList(j, "liLvData", d.liLvData);
}

void from_json(const nlohmann::json& j, AllyData& d) {
  if (j.is_object()) ReadList(j, "liAOData", d.liAOData);
}

// The keys must match those read in from_json, or a written value comes back as its default.
// nlohmann::json sorts keys, so this form prints lv, posIndex, type; AllyDataToJson builds its own
// ordered object instead.
void to_json(nlohmann::json& j, const BObjData& d) {
  j = {{"type", d.type}, {"lv", d.lv}, {"posIndex", d.posIndex}};
}

void to_json(nlohmann::json& j, const LvData& d) {
  j = {{"lv", d.lv}, {"liAOData", d.liAOData}, {"liEOData", d.liEOData}, {"lvInfo", d.lvInfo}};
}

void to_json(nlohmann::json& j, const ConfigLvDesign& d) {
  j = {{"liLvData", d.liLvData}};
}

void to_json(nlohmann::json& j, const AllyData& d) {
  j = {{"liAOData", d.liAOData}};
}

std::optional<ConfigLvDesign> ParseConfigLvDesign(const std::string& text, std::string& error) {
  auto parsed = eng::ParseJson(text);
  if (!parsed.ok()) {
    error = parsed.error();
    return std::nullopt;
  }
  const auto& j = parsed.value();
  if (!j.is_object()) {
    error = "the document is not a JSON object";
    return std::nullopt;
  }
  ConfigLvDesign doc;
  from_json(j, doc);
  // A missing or wrongly typed liLvData ends here too, since ReadList leaves the new list empty.
  // An element that is not an object still counts as a level, with default values.
  if (doc.liLvData.empty()) {
    error = "the document has no level in liLvData";
    return std::nullopt;
  }
  return doc;
}

std::string AllyDataToJson(const AllyData& data) {
  // Ordered so the members keep the order type, lv, posIndex.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& d : data.liAOData) {
    nlohmann::ordered_json e;
    e["type"] = d.type;
    e["lv"] = d.lv;
    e["posIndex"] = d.posIndex;
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json root;
  root["liAOData"] = std::move(list);
  // Indent -1 gives a single line. The replace handler writes U+FFFD for invalid UTF-8 in a type
  // string, where the default handler would throw.
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AllyData> ParseAllyData(const std::string& text, std::string& error) {
  auto parsed = eng::ParseJson(text);
  if (!parsed.ok()) {
    error = parsed.error();
    return std::nullopt;
  }
  if (!parsed.value().is_object()) {
    error = "the saved formation is not a JSON object";
    return std::nullopt;
  }
  AllyData data;
  // Unlike the level document, an object without liAOData is no error: it gives an empty
  // formation.
  from_json(parsed.value(), data);
  return data;
}
