// The play scene's HUD canvas: coin balance, level label and progress strip
// at the top, album / settings / daily-gift buttons at the sides, the buy
// buttons and Fight at the bottom, the hint strip, the "no video" notice and
// the result screen. Every object is named after its UIController field so
// scenarios can press it.
#include "content/hud/hud.h"

#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/progress/global_config.h"
#include "game/ui/audio_icon_slot.h"
#include "game/ui/banner_clearance.h"
#include "game/ui/coin_counter.h"
#include "game/ui/coin_spend.h"
#include "game/ui/progress_item.h"
#include "game/ui/safe_area.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_result.h"

namespace content {

using namespace hud;

namespace {

// Calls a HUD handler on the live controller.
std::function<void()> OnHud(void (UIController::*handler)()) {
  return [handler] {
    if (UIController::instance) (UIController::instance->*handler)();
  };
}

eng::ui::Sprite UnitPicture(CharacterType type) {
  GlobalConfig* gc = GlobalConfig::instance;
  const auto* cards =
      gc ? (type == CharacterType::DINOSAUR ? &gc->liDinoCard : &gc->liCharCard) : nullptr;
  if (cards && !cards->empty()) return cards->front().activeSprite;
  return eng::ui::Sprite::MakeCircle();
}

// Top-left: coin balance pill.
void BuildCoinPanel(eng::GameObject* canvas, UIController* ui) {
  auto* pill = Panel(canvas, "coinPanel", {{0, 1}, {215, -92}, {360, 100}}, kNavy, 50, 5);
  pill->raycastTarget = false;
  Icon(&pill->gameObject(), "coinIcon", "coin", {{0, 0.5f}, {52, 0}, {92, 92}}, kGold);
  ui->textCoin = FitToBox(
      Label(&pill->gameObject(), "textCoin", "0", 60, {{0.5f, 0.5f}, {38, 0}, {250, 90}}, kGold));
  // On the pill, not the label: the claim's coins punch the label's scale.
  ui->coinCounter = pill->gameObject().AddComponent<CoinCounter>();
  ui->coinCounter->text = ui->textCoin;
}

constexpr const char* kSpendPool = "SpendCoin";

// The cost label of a purchase: a small coin and "-<price>" beside it.
eng::GameObject* MakeSpendLabel() {
  auto* obj = eng::ui::CreateUIObject("spend");
  eng::ui::RectOf(obj)->SetSizeDelta({64, 64});
  Icon(obj, "coin", "coin", {{0.5f, 0.5f}, {0, 0}, {64, 64}}, kGold);
  auto* text = Label(obj, "price", "-0", 54, {{1, 0.5f}, {118, 0}, {220, 70}}, kWhite, 5);
  text->alignment = eng::ui::TextAnchor::MiddleLeft;
  text->outlineColor = {0.55f, 0.08f, 0.1f, 1};
  return obj;
}

// Beside the coin counter, over the top bar.
void BuildCoinSpend(eng::GameObject* canvas, UIController* ui) {
  eng::Pool().Register(kSpendPool, MakeSpendLabel, 4, true);
  auto* spend = FullNode(canvas, "efxSpendCoin")->AddComponent<CoinSpend>();
  spend->labelPool = kSpendPool;
  if (ui->textCoin) spend->from = ui->textCoin->transform().parent();
  ui->coinSpend = spend;
}

// Top centre: "LEVEL n" and the ten-step strip.
void BuildLevelHeader(eng::GameObject* canvas, UIController* ui) {
  ui->lv = Label(canvas, "lv", "LEVEL 1", 92, {{0.5f, 1}, {0, -215}, {560, 116}}, kWhite, 7);
  auto* strip = Panel(canvas, "progressStrip", {{0.5f, 1}, {0, -330}, {680, 84}}, kNavy, 42, 4);
  strip->raycastTarget = false;
  auto* line = Panel(&strip->gameObject(), "line", {{0.5f, 0.5f}, {0, 0}, {580, 10}},
                     glm::vec4(1, 1, 1, 0.35f), 5);
  line->raycastTarget = false;
  for (int i = 0; i < 10; ++i) {
    const float x = -297 + i * 66.f;
    auto* step =
        Node(&strip->gameObject(), "step" + std::to_string(i), {{0.5f, 0.5f}, {x, 0}, {60, 60}});
    auto* bg = step->AddComponent<eng::ui::Image>();
    bg->sprite = eng::ui::Sprite::MakeCircle();
    bg->color = {0.2f, 0.26f, 0.5f, 1};
    bg->raycastTarget = false;
    auto* item = step->AddComponent<ProgressItem>();
    auto* fill =
        Node(step, "image", {{0.5f, 0.5f}, {0, 0}, {46, 46}})->AddComponent<eng::ui::Image>();
    fill->sprite = eng::ui::Sprite::MakeCircle();
    fill->color = kGold;
    fill->raycastTarget = false;
    item->image = fill;
    auto* battle = Icon(step, "battleIcon", "star", {{0.5f, 0.5f}, {0, 0}, {30, 30}},
                        glm::vec4(1, 1, 1, 0.9f));
    item->battleIcon = &battle->gameObject();
    auto* boss = Node(step, "bossIcon", {{0.5f, 0.5f}, {0, 0}, {76, 76}});
    item->bossIcon = boss;
    auto* bossBg = boss->AddComponent<eng::ui::Image>();
    bossBg->sprite = eng::ui::Sprite::MakeCircle().WithBorder(4, kWhite);
    bossBg->color = kRed;
    bossBg->raycastTarget = false;
    Icon(boss, "bossCrown", "crown", {{0.5f, 0.5f}, {0, 2}, {50, 50}}, kGold);
    ui->liProgressItem.push_back(item);
  }
}

// A round side button with an icon and a caption.
eng::GameObject* SideButton(eng::GameObject* canvas, const char* name, const char* icon,
                            const char* caption, glm::vec2 anchor, glm::vec2 pos, glm::vec4 color,
                            std::function<void()> onClick) {
  auto* obj = Node(canvas, name, {anchor, pos, {132, 132}});
  auto* img = obj->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprite::MakeCircle().WithBorder(6, kWhite);
  img->color = color;
  MakeButton(obj, std::move(onClick));
  Icon(obj, "icon", icon, {{0.5f, 0.5f}, {0, 4}, {84, 84}});
  if (caption && *caption)
    Label(obj, "caption", caption, 32, {{0.5f, 0}, {0, -8}, {200, 44}}, kWhite, 4);
  return obj;
}

void BuildSideButtons(eng::GameObject* canvas, UIController* ui) {
  auto* setting = SideButton(canvas, "settingIcon", "gear", "", {1, 1}, {-92, -92}, kNavy,
                             OnHud(&UIController::ShowSettingUI));
  ui->settingIcon = &setting->transform();
  // Side buttons sit in from the edges and below the strip's ends, so the
  // countdown pill under the gift stays whole on screen.
  auto* card = SideButton(canvas, "cardIcon", "card", "CARDS", {1, 1}, {-126, -312}, kPurple,
                          OnHud(&UIController::ShowUICard));
  ui->cardIcon = &card->transform();
  ui->btnCardAnim = Pulse(card, 1.25f, 0.45f, false);

  auto* gift = SideButton(canvas, "dailyGiftIcon", "gift", "", {0, 1}, {126, -312}, kOrange,
                          OnHud(&UIController::ShowDailyGiftUI));
  ui->dailyGiftIcon = &gift->transform();
  ui->btnDailyGiftAnim = Pulse(gift, 1.08f, 1.4f, true);
  auto* tag = Node(gift, "tagDailyGift", {{1, 1}, {-14, -14}, {50, 50}});
  auto* tagImg = tag->AddComponent<eng::ui::Image>();
  tagImg->sprite = eng::ui::Sprite::MakeCircle().WithBorder(4, kWhite);
  tagImg->color = kRed;
  tagImg->raycastTarget = false;
  Label(tag, "mark", "!", 36, {{0.5f, 0.5f}, {0, 0}, {50, 50}}, kWhite, 0);
  tag->SetActive(false);
  ui->tagDailyGift = tag;
  auto* cdBg =
      Panel(gift, "countDownBg", {{0.5f, 0}, {0, -24}, {216, 50}}, glm::vec4(0, 0, 0, 0.55f), 25);
  cdBg->raycastTarget = false;
  ui->countDownDailyGift = Label(&cdBg->gameObject(), "countDownDailyGift", "", 30,
                                 {{0.5f, 0.5f}, {0, 0}, {216, 50}}, kWhite, 3);
  // The audio partner's icon: between the coin pill and the gift button.
  Node(canvas, "audioIconSlot", {{0, 1}, {100, -194}, {96, 96}})->AddComponent<AudioIconSlot>();
}

// One buy button: the unit's picture and, below, its price or "FREE" for an ad.
eng::GameObject* BuyButton(eng::GameObject* parent, const char* name, bool ad, CharacterType type,
                           glm::vec2 pos, glm::vec4 color, void (UIController::*handler)(),
                           eng::ui::Text** priceText) {
  auto* btn = BigButton(parent, name, {{0.5f, 0}, pos, {300, 230}}, color, OnHud(handler));
  auto* frame =
      Panel(btn, "picFrame", {{0.5f, 1}, {0, -78}, {128, 128}}, glm::vec4(1, 1, 1, 0.25f), 64);
  frame->raycastTarget = false;
  auto* pic = Node(&frame->gameObject(), "picture", {{0.5f, 0.5f}, {0, 0}, {124, 124}})
                  ->AddComponent<eng::ui::Image>();
  pic->sprite = UnitPicture(type);
  pic->preserveAspect = true;
  pic->raycastTarget = false;
  auto* price =
      Panel(btn, "priceBg", {{0.5f, 0}, {0, 50}, {256, 70}}, glm::vec4(0, 0, 0, 0.28f), 35);
  price->raycastTarget = false;
  if (ad) {
    Icon(&price->gameObject(), "adIcon", "ad", {{0, 0.5f}, {42, 0}, {60, 60}});
    Label(&price->gameObject(), "textFree", "FREE", 50, {{0.5f, 0.5f}, {26, 0}, {180, 64}});
  } else {
    Icon(&price->gameObject(), "coinIcon", "coin", {{0, 0.5f}, {40, 0}, {56, 56}}, kGold);
    // The price's box starts right of the coin and ends at the pill's rim.
    *priceText =
        FitToBox(Label(&price->gameObject(),
                       std::string(name) == "btnSpawnDinoCoin" ? "textDinoPrice" : "textCharPrice",
                       "160", 52, {{0.5f, 0.5f}, {34, 0}, {176, 70}}));
  }
  return btn;
}

void BuildPreparePanel(eng::GameObject* canvas, UIController* ui) {
  auto* prep = FullNode(canvas, "uiPrepare");
  prep->AddComponent<BannerClearance>();  // the bottom row stays tappable over a banner
  ui->uiPrepare = prep;
  const float y = 190;
  ui->btnSpawnDinoCoin =
      BuyButton(prep, "btnSpawnDinoCoin", false, CharacterType::DINOSAUR, {-360, y}, kGreen,
                &UIController::OnClickSpawnDinoCoin, &ui->textDinoPrice);
  ui->btnSpawnDinoAds = BuyButton(prep, "btnSpawnDinoAds", true, CharacterType::DINOSAUR, {-360, y},
                                  kGreen, &UIController::OnClickSpawnDinoAds, nullptr);
  ui->btnSpawnCharCoin =
      BuyButton(prep, "btnSpawnCharCoin", false, CharacterType::CHARACTER, {360, y}, kBlue,
                &UIController::OnClickSpawnCharacterCoin, &ui->textCharPrice);
  ui->btnSpawnCharAds = BuyButton(prep, "btnSpawnCharAds", true, CharacterType::CHARACTER, {360, y},
                                  kBlue, &UIController::OnClickSpawnCharacterAds, nullptr);
  ui->btnSpawnDinoAds->SetActive(false);
  ui->btnSpawnCharAds->SetActive(false);
  auto* fight = BigButton(prep, "btnFight", {{0.5f, 0}, {0, y}, {340, 230}}, kOrange,
                          OnHud(&UIController::OnClickFight));
  Icon(fight, "icon", "play", {{0.5f, 0.5f}, {0, 42}, {90, 90}});
  Label(fight, "textFight", "FIGHT", 76, {{0.5f, 0.5f}, {0, -52}, {320, 96}}, kWhite, 6);
  ui->btnFight = fight;
}

void BuildHint(eng::GameObject* canvas, UIController* ui) {
  auto* hint = Panel(canvas, "hint", {{0.5f, 0.5f}, {0, -330}, {940, 120}},
                     glm::vec4(0.05f, 0.06f, 0.15f, 0.86f), 60, 4, kGold);
  hint->raycastTarget = false;
  ui->textHint =
      Label(&hint->gameObject(), "textHint", "", 46, {{0.5f, 0.5f}, {0, 0}, {900, 110}}, kWhite, 3);
  ui->hint = &hint->gameObject();
  ui->hint->SetActive(false);
}

// An ad notice ("no video", "watch to the end"): pops in, stays, pops out;
// the ads facade restarts it.
eng::ui::SimpleAnimation* BuildAdsNotice(eng::GameObject* canvas, const char* name,
                                         const char* text) {
  auto* notice = Panel(canvas, name, {{0.5f, 0.5f}, {0, 200}, {860, 130}},
                       glm::vec4(0.75f, 0.16f, 0.2f, 0.95f), 65, 5);
  notice->raycastTarget = false;
  Label(&notice->gameObject(), "text", text, 46, {{0.5f, 0.5f}, {0, 0}, {820, 110}});
  auto* anim = notice->gameObject().AddComponent<eng::ui::SimpleAnimation>();
  eng::ui::AnimationClip clip;
  clip.name = "notice";
  eng::ui::AnimationTrack tr;
  tr.keys = {{0, glm::vec3(0)},
             {0.15f, glm::vec3(1.1f)},
             {0.25f, glm::vec3(1)},
             {1.8f, glm::vec3(1)},
             {2.f, glm::vec3(0)}};
  clip.tracks.push_back(tr);
  anim->AddClip(clip);
  notice->transform().SetLocalScale(glm::vec3(0));
  return anim;
}

}  // namespace

void BuildHud() {
  AssignCardPictures();
  RegisterPopupTemplates();

  auto* canvas = eng::ui::CreateUIObject("HUD");
  canvas->SetActive(false);  // the controller wakes with every reference set
  auto* c = canvas->AddComponent<eng::ui::Canvas>();
  c->sortingOrder = 10;
  // The 1080 x 1920 layout always fits: tall phones match width and get more
  // room between top and bottom, wide windows and tablets match height.
  canvas->AddComponent<eng::ui::CanvasScaler>()->SetScreenMatchMode(
      eng::ui::CanvasScaler::ScreenMatchMode::Expand);
  auto* ui = canvas->AddComponent<UIController>();

  // Panels along the edges sit inside the safe area, clear of a notch.
  auto* safe = FullNode(canvas, "SafeArea");
  safe->AddComponent<SafeArea>();
  BuildCoinPanel(safe, ui);
  BuildLevelHeader(safe, ui);
  BuildSideButtons(safe, ui);
  BuildPreparePanel(safe, ui);
  BuildCoinSpend(canvas, ui);
  BuildHint(canvas, ui);
  ui->uiResult = BuildResultScreen(canvas, ui->textCoin ? &ui->textCoin->transform() : nullptr);
  ui->animAdsNotAvailable =
      BuildAdsNotice(canvas, "animAdsNotAvailable", "No video available right now");
  ui->animRewardNeedsWholeVideo = BuildAdsNotice(canvas, "animRewardNeedsWholeVideo",
                                                 "Watch the whole video to get the reward");

  canvas->SetActive(true);
  eng::LogInfo("hud", "built, {} progress steps", ui->liProgressItem.size());
}

}  // namespace content
