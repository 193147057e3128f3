// DailyGiftItem: tile looks.
#include "game/ui/daily_gift_item.h"

namespace {
// Switches a tile between its looks: each look hides all parts through ResetUI, then shows its
// own, so looks can follow one another in any order. Parts left null on the tile are skipped.
void Show(eng::GameObject* obj) {
  if (obj) obj->SetActive(true);
}
}  // namespace

void DailyGiftItem::ResetUI() {
  for (eng::GameObject* o : {bgDisable, bgActive, bgClaimed, tick, textDay, textToday})
    if (o) o->SetActive(false);
}

void DailyGiftItem::Disable() {
  ResetUI();
  Show(bgDisable);
  Show(textDay);
}

void DailyGiftItem::Active() {
  ResetUI();
  Show(bgActive);
  Show(textToday);
}

void DailyGiftItem::ClaimedUI() {
  ResetUI();
  Show(bgDisable);
  Show(bgClaimed);
  Show(tick);
  Show(textDay);
}

void DailyGiftItem::ChangeToClaimUI() {
  ResetUI();
  Show(bgDisable);
  Show(bgClaimed);
  Show(tick);
  Show(textToday);
}
