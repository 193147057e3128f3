// Dump sections of the interface: "hud" (every HUD text, the visibility of
// each button, prices, daily-gift readiness, the progress strip) and
// "popups" (open popups by template name; the result screen's state).
#include <string>

#include "app/dump/state_dump.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/game_define.h"
#include "game/ui/card_item.h"
#include "game/ui/card_ui.h"
#include "game/ui/new_card_ui.h"
#include "game/ui/progress_item.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_result.h"

namespace app {
namespace {

// Dumps read the live interface through UIController here and turn it into two JSON sections, one
// for the HUD and one for the open popups. Both are registered by static initialisers and only
// read the game's state. Small helpers make missing widgets harmless to a dump: a missing text
// becomes null and a missing object counts as not shown. The popup section sends each open popup
// to a builder for its kind, or reports just its template name.
eng::Json TextOf(const eng::ui::Text* t) {
  if (!t) return nullptr;
  return t->text;
}

// Looks at the whole parent chain, as activeInHierarchy does: a button that is itself active under
// a hidden panel reports false. Null also reports false, so a dump does not tell missing from
// hidden.
bool Shown(const eng::GameObject* obj) {
  return obj && obj->activeInHierarchy();
}
bool Shown(const eng::Transform* t) {
  return t && t->gameObject().activeInHierarchy();
}

eng::Json HudSection() {
  UIController* ui = UIController::instance;
  // No controller gives null here, while PopupsSection gives an empty array in the same case.
  if (!ui) return nullptr;
  eng::Json j;
  eng::Json texts;
  texts["lv"] = TextOf(ui->lv);
  texts["textCoin"] = TextOf(ui->textCoin);
  texts["textDinoPrice"] = TextOf(ui->textDinoPrice);
  texts["textCharPrice"] = TextOf(ui->textCharPrice);
  texts["countDownDailyGift"] = TextOf(ui->countDownDailyGift);
  // Reported only while the hint is on screen, so text left in a hidden hint does not look
  // current.
  texts["textHint"] = Shown(ui->hint) ? TextOf(ui->textHint) : eng::Json(nullptr);
  j["texts"] = std::move(texts);
  eng::Json vis;
  vis["uiPrepare"] = Shown(ui->uiPrepare);
  vis["btnFight"] = Shown(ui->btnFight);
  vis["btnSpawnCharCoin"] = Shown(ui->btnSpawnCharCoin);
  vis["btnSpawnCharAds"] = Shown(ui->btnSpawnCharAds);
  vis["btnSpawnDinoCoin"] = Shown(ui->btnSpawnDinoCoin);
  vis["btnSpawnDinoAds"] = Shown(ui->btnSpawnDinoAds);
  vis["cardIcon"] = Shown(ui->cardIcon);
  vis["settingIcon"] = Shown(ui->settingIcon);
  vis["dailyGiftIcon"] = Shown(ui->dailyGiftIcon);
  vis["tagDailyGift"] = Shown(ui->tagDailyGift);
  vis["hint"] = Shown(ui->hint);
  j["visible"] = std::move(vis);
  j["dinoPrice"] = ui->dinoPrice;
  j["charPrice"] = ui->charPrice;
  j["isDailyGiftReady"] = ui->isDailyGiftReady;
  eng::Json strip = eng::Json::array();
  // Null items are skipped, so an entry's index in "progress" matches its place in the list only
  // when no earlier item is null.
  for (const ProgressItem* item : ui->liProgressItem) {
    if (!item) continue;
    // "filled" follows the image component's own enabled flag, not the visibility of its object,
    // unlike the two icons.
    strip.push_back({{"filled", item->image && item->image->enabled()},
                     {"battle", Shown(item->battleIcon)},
                     {"boss", Shown(item->bossIcon)}});
  }
  j["progress"] = std::move(strip);
  return j;
}

// The caller has already checked that the screen is active. "texts" and "visible" are kept apart,
// so a hidden button's text can still appear in the dump.
eng::Json ResultOf(const UIResult& r) {
  eng::Json j;
  j["template"] = "uiResult";
  j["isWin"] = r.isWin;
  j["isClaim"] = r.isClaim;
  j["coinEarn"] = r.coinEarn;
  j["coinBonus"] = r.coinBonus;
  j["arrowAngle"] = r.ArrowAngle();
  j["texts"] = {{"textCoinEarn", TextOf(r.textCoinEarn)},
                {"textCoinClaim", TextOf(r.textCoinClaim)},
                {"textCoinClaimX2", TextOf(r.textCoinClaimX2)},
                {"textX2", TextOf(r.textX2)},
                {"textLvComplete", TextOf(r.textLvComplete)}};
  j["visible"] = {{"victoryTitle", Shown(r.victoryTitle)},
                  {"defeatTitle", Shown(r.defeatTitle)},
                  {"btnClaim", Shown(r.btnClaim)},
                  {"btnClaimX2", Shown(r.btnClaimX2)},
                  {"btnNoThank", Shown(r.btnNoThank)}};
  return j;
}

eng::Json CardUIOf(const CardUI& c) {
  eng::Json j;
  j["template"] = GameDefine::cardUI;
  // Only the dinosaur panel is consulted; whenever it is not shown, the tab reads CHARACTER.
  j["tab"] = Shown(c.dinoCards) ? "DINOSAUR" : "CHARACTER";
  // Both keys are written even when a container is null, which then gives an empty array. Children
  // without a CardItem add no tile.
  for (auto [key, container] :
       {std::pair{"dino", c.dinoContainer}, std::pair{"char", c.charContainer}}) {
    eng::Json tiles = eng::Json::array();
    if (container)
      for (const eng::Transform* t : container->children())
        if (auto* item = t->gameObject().GetComponent<CardItem>())
          tiles.push_back({{"name", TextOf(item->itemName)}, {"isUnlock", item->isUnlock}});
    j[key] = std::move(tiles);
  }
  return j;
}

eng::Json NewCardOf(const NewCardUI& n) {
  return {{"template", GameDefine::newCardUI},
          {"title", TextOf(n.title)},
          {"cardName", TextOf(n.cardName)},
          {"textHp", TextOf(n.textHp)},
          {"textAtk", TextOf(n.textAtk)}};
}

eng::Json PopupsSection() {
  UIController* ui = UIController::instance;
  eng::Json out = eng::Json::array();
  if (!ui) return out;
  // The result screen is reached through its own field and checked by itself; when open, it comes
  // first in the array.
  if (ui->uiResult && ui->uiResult->gameObject().activeInHierarchy())
    out.push_back(ResultOf(*ui->uiResult));
  // These popups have no details in the dump, so the object's name is enough to report them.
  static const char* const kTemplates[] = {GameDefine::settingUI, GameDefine::rateUI,
                                           GameDefine::dailyGiftUI};
  for (const eng::Transform* t : ui->transform().children()) {
    const eng::GameObject& obj = t->gameObject();
    // An object already marked destroyed may still be listed as a child, and must not be reported
    // as an open popup.
    if (!obj.activeInHierarchy() || obj.isDestroyed()) continue;
    // The card popups are recognised by component, because their builders need its fields. A child
    // that matches neither a component nor a name is another part of the interface and adds
    // nothing.
    if (auto* c = obj.GetComponent<CardUI>()) {
      out.push_back(CardUIOf(*c));
    } else if (auto* n = obj.GetComponent<NewCardUI>()) {
      out.push_back(NewCardOf(*n));
    } else {
      for (const char* name : kTemplates)
        if (obj.name() == name) out.push_back({{"template", name}});
    }
  }
  return out;
}

// The constants exist for their initialisers, which register the sections before main starts.
const bool kHudSection = RegisterDumpSection("hud", HudSection);
const bool kPopupsSection = RegisterDumpSection("popups", PopupsSection);

}  // namespace
}  // namespace app
