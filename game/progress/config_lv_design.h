// Records of the level-design document and of the saved ally formation,
// mapped to JSON by their exact field names. Absent keys keep the defaults;
// a value of the wrong JSON type keeps the default too, so one bad field
// never throws the whole document away. Values are not range-checked here:
// the battle controller skips records it cannot place.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct BObjData {
  std::string type;   // "DINOSAUR", anything else is a warrior
  int lv = 0;         // 1..10; 0 when absent (skipped by the battle)
  int posIndex = -1;  // slot on its side; -1 when absent (skipped by the battle)
};

struct LvData {
  int lv = 0;  // the designer's number; levels are addressed by position
  std::vector<BObjData> liAOData;
  std::vector<BObjData> liEOData;
  int lvInfo = 0;  // 1 battle icon, 2 boss icon
};

struct ConfigLvDesign {
  std::vector<LvData> liLvData;
};

// The saved ally formation under "AllyData".
struct AllyData {
  std::vector<BObjData> liAOData;
};

void from_json(const nlohmann::json& j, BObjData& d);
void from_json(const nlohmann::json& j, LvData& d);
void from_json(const nlohmann::json& j, ConfigLvDesign& d);
void from_json(const nlohmann::json& j, AllyData& d);
void to_json(nlohmann::json& j, const BObjData& d);
void to_json(nlohmann::json& j, const LvData& d);
void to_json(nlohmann::json& j, const ConfigLvDesign& d);
void to_json(nlohmann::json& j, const AllyData& d);

// RemoteConfig::LoadConfigLvDesign: the document in `text`, or nullopt (with
// `error` set) when it does not parse, is not an object or has no level.
std::optional<ConfigLvDesign> ParseConfigLvDesign(const std::string& text, std::string& error);

// GlobalConfig: compact text, members in the order type, lv, posIndex.
std::string AllyDataToJson(const AllyData& data);
// GlobalConfig::LoadAllyData: nullopt (with `error` set) when `text` is not
// a JSON object.
std::optional<AllyData> ParseAllyData(const std::string& text, std::string& error);
