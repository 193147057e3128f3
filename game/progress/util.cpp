// Util: kind names, unlock flags, the damage-to-coins divisor and number display.
#include "game/progress/util.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/progress/remote_config.h"

std::string Util::GetPrefixByType(const std::string& type) {
  return type == "DINOSAUR" ? GameDefine::prefix_dino : GameDefine::prefix_character;
}

CharacterType Util::ConvertCharacterType(const std::string& type) {
  return type == "DINOSAUR" ? CharacterType::DINOSAUR : CharacterType::CHARACTER;
}

std::string Util::UnlockKey(CharacterType type, int id) {
  const char* prefix = type == CharacterType::DINOSAUR ? GameDefine::prefix_dino_unlock
                                                       : GameDefine::prefix_char_unlock;
  return fmt::format("{}{}", prefix, id);
}

bool Util::IsUnlock(CharacterType type, int id) {
  return eng::Prefs::Get().GetInt(UnlockKey(type, id), 0) == 1;
}

void Util::SetUnlock(CharacterType type, int id) {
  eng::Prefs::Get().SetInt(UnlockKey(type, id), 1);
}

float Util::GetAtkPrice(int lv) {
  const RemoteConfig& rc = RemoteConfig::Get();
  const float kDefaultAtkPrice = RemoteConfig::BuiltIn().atkPrice;
  float atkPrice = rc.atkPrice;
  const int limit = rc.lvLimitAtkPrice;
  int factor = lv < 1 ? 1 : std::min(lv, limit);
  // Coin drops divide by this: a zero, negative or non-finite setting would
  // give infinite or negative coins, so the built-in values stand in. Each bad
  // setting is logged once, not on every hit.
  static std::optional<uint32_t> warnedPrice;
  static std::optional<int> warnedLimit;
  if (!(std::isfinite(atkPrice) && atkPrice > 0)) {
    if (warnedPrice != std::bit_cast<uint32_t>(atkPrice)) {
      eng::LogWarning("progress", "atkPrice {} is not a positive number; using {}", atkPrice,
                      kDefaultAtkPrice);
      warnedPrice = std::bit_cast<uint32_t>(atkPrice);
    }
    atkPrice = kDefaultAtkPrice;
  }
  if (factor < 1) {
    if (warnedLimit != limit) {
      eng::LogWarning("progress", "lvLimitAtkPrice {} is below 1; the level factor stays 1", limit);
      warnedLimit = limit;
    }
    factor = 1;
  }
  return atkPrice * static_cast<float>(factor);
}

std::string Util::ConvertNumber(float number) {
  // Bounds and divisors are the single-precision values of the powers of ten.
  struct Row {
    float lower;
    float divisor;
    const char* unit;
  };
  static constexpr Row kRows[] = {
      {1e13f, 1e12f, "T"},
      {1e10f, 1e9f, "B"},
      {1e7f, 1e6f, "M"},
      {1e4f, 1e3f, "K"},
  };
  if (!std::isfinite(number)) return "0";  // never a real amount; no "nan" on screen
  for (const Row& r : kRows) {
    if (number >= r.lower) {
      float q = std::floor(number / r.divisor);
      return fmt::format("{:.0f}{}", q, r.unit);
    }
  }
  return fmt::format("{:.0f}", std::floor(number) + 0.0f);  // + 0 turns -0 into 0
}
