// GlobalConfig: the result of a level kept open in the store from its payout
// until the player leaves the result screen.
#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/global_config.h"

void GlobalConfig::OpenResult(bool won, float payout) {
  eng::Prefs& store = eng::Prefs::Get();
  // Written in the frame of the payout, so both reach the file in one commit.
  UpdateCoin(payout);
  store.SetInt(kResultLv, GetLv());
  store.SetInt(kResultWon, won ? 1 : 0);
  store.DeleteKey(kResultBonus);
}

void GlobalConfig::OweResultBonus(float bonus) {
  if (!eng::Prefs::Get().HasKey(kResultLv)) return;
  eng::Prefs::Get().SetFloat(kResultBonus, bonus);
  eng::LogInfo("progress", "Watched ad: bonus {:.0f} owed until the claim", bonus);
}

void GlobalConfig::PayResultBonus() {
  eng::Prefs& store = eng::Prefs::Get();
  const float bonus = store.GetFloat(kResultBonus, 0);
  store.DeleteKey(kResultBonus);
  if (std::isfinite(bonus) && bonus > 0) UpdateCoin(bonus);
}

void GlobalConfig::CloseResult() {
  eng::Prefs& store = eng::Prefs::Get();
  store.DeleteKey(kResultLv);
  store.DeleteKey(kResultWon);
  store.DeleteKey(kResultBonus);
}

void GlobalConfig::CompleteOpenResult() {
  eng::Prefs& store = eng::Prefs::Get();
  if (!store.HasKey(kResultLv)) return;
  const int lv = store.GetInt(kResultLv, -1);
  const bool won = store.GetInt(kResultWon, 0) == 1;
  const float bonus = store.GetFloat(kResultBonus, 0);
  if (!std::isfinite(bonus) || bonus < 0)
    eng::LogWarning("progress", "Owed result bonus {} is not a payout; ignored", bonus);
  else if (bonus > 0)
    UpdateCoin(bonus);
  // Advanced only from the level it was won on: once, never twice.
  const bool advance = won && GetLv() == lv;
  if (advance) IncreaseLv();
  CloseResult();
  eng::LogInfo("progress", "Completed the result of level {} left open by the last run ({}{})",
               lv + 1, advance ? "level advanced" : "level kept",
               bonus > 0 ? fmt::format(", bonus {:.0f} credited", bonus) : "");
}
