// Popup template "Prefabs/DailyGift": the seven-day calendar, six day tiles
// in two rows and the wide day-7 tile, each with its gift's unit pictures,
// and the claim / claim-x2 buttons. Built inactive; the HUD parents and
// activates it and the popup runs its own show.
#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/app/resources.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/ui/backdrop_fade.h"
#include "game/ui/daily_gift.h"
#include "game/ui/daily_gift_item.h"

namespace content::hud {

namespace {

// Fill of a tile's bgDisable background; the gold bgActive has the same size and position and is
// created after it.
constexpr glm::vec4 kTileGrey{0.2f, 0.25f, 0.48f, 1};

// Levels count from 1 while the card list counts from 0, so level 3 reads entry 2. With no
// GlobalConfig, or a level outside the list, a drawn icon stands in.
eng::ui::Sprite UnitSprite(CharacterType type, int lv) {
  GlobalConfig* gc = GlobalConfig::instance;
  const auto* cards =
      gc ? (type == CharacterType::DINOSAUR ? &gc->liDinoCard : &gc->liCharCard) : nullptr;
  if (cards && lv >= 1 && lv <= static_cast<int>(cards->size()))
    return (*cards)[static_cast<size_t>(lv - 1)].activeSprite;
  return eng::ui::Sprite::MakeIcon(type == CharacterType::DINOSAUR ? "dino" : "sword");
}

// One unit of the gift: picture in a soft frame and its level below.
void GiftPicture(eng::GameObject* tile, const DailyGift::GiftUnit& u, glm::vec2 at, float size) {
  // A corner radius of half the side turns the square panel into a circle.
  auto* frame =
      Panel(tile, "unit", {{0.5f, 0.5f}, at, {size, size}}, glm::vec4(1, 1, 1, 0.16f), size / 2);
  frame->raycastTarget = false;
  // Eight units smaller than the frame, which leaves a rim of 4 on each side.
  auto* pic = Node(&frame->gameObject(), "picture", {{0.5f, 0.5f}, {0, 0}, {size - 8, size - 8}})
                  ->AddComponent<eng::ui::Image>();
  pic->sprite = UnitSprite(u.type, u.lv);
  pic->preserveAspect = true;
  pic->raycastTarget = false;
  auto* lvBg = Panel(&frame->gameObject(), "lvBg", {{0.5f, 0}, {0, -6}, {120, 46}},
                     glm::vec4(0.06f, 0.08f, 0.2f, 0.9f), 23);
  lvBg->raycastTarget = false;
  Label(&lvBg->gameObject(), "lv", "Lv " + std::to_string(u.lv), 32,
        {{0.5f, 0.5f}, {0, 0}, {120, 46}}, kWhite, 3);
}

// index is zero-based: 0 gives the object "day1" and the label "DAY 1". Children are created from
// back to front: backgrounds, gift pictures, claimed veil, tick, then the day labels, so the veil
// dims the pictures but not the tick or the text.
DailyGiftItem* MakeTile(eng::GameObject* panel, int index, glm::vec2 pos, glm::vec2 size) {
  auto* tile = Node(panel, "day" + std::to_string(index + 1), {{0.5f, 1}, pos, size});
  auto* item = tile->AddComponent<DailyGiftItem>();
  const float radius = 34;
  auto* off = Panel(tile, "bgDisable", {{0.5f, 0.5f}, {0, 0}, size}, kTileGrey, radius, 5,
                    glm::vec4(1, 1, 1, 0.35f));
  off->raycastTarget = false;
  item->bgDisable = &off->gameObject();
  auto* on = Panel(tile, "bgActive", {{0.5f, 0.5f}, {0, 0}, size}, kTileGold, radius, 7, kWhite);
  on->raycastTarget = false;
  item->bgActive = &on->gameObject();

  const std::vector<DailyGift::GiftUnit> gift = DailyGift::GiftOf(index);
  // The 130 keeps room for the day label above and the level pill below. A tile 330 high gets
  // pictures of 200, which at y -18 span 82 to -118, under a label that ends at 101.
  const float pic = size.y - 130;
  const float gap = pic + 60;
  for (size_t i = 0; i < gift.size(); ++i) {
    // Centres the row on the tile whatever the count. With a gap of 260, one unit sits at 0 and
    // three sit at -260, 0 and 260.
    const float x = (static_cast<float>(i) - (gift.size() - 1) / 2.f) * gap;
    GiftPicture(tile, gift[i], {x, -18}, pic);
  }

  auto* claimed = Panel(tile, "bgClaimed", {{0.5f, 0.5f}, {0, 0}, size},
                        glm::vec4(0.02f, 0.03f, 0.1f, 0.62f), radius);
  claimed->raycastTarget = false;
  item->bgClaimed = &claimed->gameObject();
  auto* tick = Node(tile, "tick", {{0.5f, 0.5f}, {0, -10}, {120, 120}});
  auto* tickBg = tick->AddComponent<eng::ui::Image>();
  tickBg->sprite = eng::ui::Sprite::MakeCircle().WithBorder(6, kWhite);
  tickBg->color = kGreen;
  tickBg->raycastTarget = false;
  Icon(tick, "check", "check", {{0.5f, 0.5f}, {0, 0}, {76, 76}});
  item->tick = tick;

  const std::string day = "DAY " + std::to_string(index + 1);
  // textDay and textToday fill the same box, so they would overlap if both were shown.
  item->textDay =
      &Label(tile, "textDay", day, 44, {{0.5f, 1}, {0, -36}, {size.x - 20, 56}}, kWhite, 4)
           ->gameObject();
  item->textToday =
      &Label(tile, "textToday", "TODAY", 46, {{0.5f, 1}, {0, -36}, {size.x - 20, 56}}, kWhite, 5)
           ->gameObject();
  // Called last, once every part the item refers to has been assigned.
  item->Disable();
  return item;
}

eng::GameObject* MakeDailyGift(eng::Transform* parent) {
  auto* root = eng::ui::CreateUIObject(GameDefine::dailyGiftUI, parent);
  // Must come before AddComponent, so that DailyGift wakes only on activation, with its tiles and
  // buttons already set.
  root->SetActive(false);
  eng::ui::RectOf(root)->Stretch();
  // It flies in from the HUD's gift button at the top-left.
  eng::ui::RectOf(root)->SetAnchoredPosition({-400, 640});
  auto* ui = root->AddComponent<DailyGift>();
  auto* dim = FullNode(root, "dim")->AddComponent<eng::ui::Image>();
  dim->color = {0, 0, 0.04f, 0.6f};
  FadeBackdropWithPopup(dim);

  auto* panel =
      Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {1000, 1540}}, kPopupNavy, 60, 8, kGold);
  auto* p = &panel->gameObject();
  FitPanelToScreen(p, parent, 1540 + 90);  // the ribbon stands out over the top edge
  // 85 is half the ribbon's height of 170, the part that rises above the panel's top edge.
  KeepClearOfMRec(p, 85);
  auto* ribbon = Panel(p, "ribbon", {{0.5f, 1}, {0, 0}, {800, 170}}, kOrange, 56, 7, kWhite);
  ribbon->raycastTarget = false;
  Icon(&ribbon->gameObject(), "giftLeft", "gift", {{0, 0.5f}, {90, 4}, {100, 100}});
  Icon(&ribbon->gameObject(), "giftRight", "gift", {{1, 0.5f}, {-90, 4}, {100, 100}});
  Label(&ribbon->gameObject(), "title", "DAILY GIFT", 80, {{0.5f, 0.5f}, {0, 0}, {600, 130}},
        kWhite, 7);
  Label(p, "subtitle", "A new gift every day!", 44, {{0.5f, 1}, {0, -200}, {900, 60}}, kGold, 4);
  CloseButton(p, [ui] { ui->OnClickClose(); });

  const glm::vec2 cell{296, 330};
  for (int i = 0; i < 6; ++i) {
    const int col = i % 3, row = i / 3;
    // Columns land at x -316, 0 and 316, rows at y -430 and -784.
    const glm::vec2 at{(col - 1) * (cell.x + 20), -430 - row * (cell.y + 24)};
    // Tiles are pushed in day order, so liItem[i] is day i + 1; day 7 has to stay last.
    ui->liItem.push_back(MakeTile(p, i, at, cell));
  }
  // Three cells plus the two gaps of 20 make 928, so the wide tile lines up with the columns above
  // it. Its y is where a third row would fall, -1138.
  ui->liItem.push_back(MakeTile(p, 6, {0, -430 - 2 * (cell.y + 24)}, {3 * cell.x + 40, cell.y}));

  auto* claim = BigButton(p, "btnClaim", {{0.5f, 0}, {-225, 130}, {400, 150}}, kGreen,
                          [ui] { ui->OnClickClaim(); });
  Label(claim, "text", "CLAIM", 70, {{0.5f, 0.5f}, {0, 0}, {380, 100}}, kWhite, 6);
  ui->btnClaim = claim;
  auto* x2 = BigButton(p, "btnClaimX2", {{0.5f, 0}, {225, 130}, {400, 150}}, kOrange,
                       [ui] { ui->OnClickClaimX2(); });
  Icon(x2, "adIcon", "ad", {{0, 0.5f}, {80, 0}, {84, 84}});
  // Shifted 40 to the right to clear the ad icon: the icon ends 122 from the button's left edge
  // and the label's box starts at 130.
  Label(x2, "text", "x2", 80, {{0.5f, 0.5f}, {40, 0}, {220, 100}}, kWhite, 6);
  ui->btnClaimX2 = x2;
  return root;
}

}  // namespace

// Registers the builder function, not a built popup. The key is the prefab path plus the same name
// MakeDailyGift gives its root.
void RegisterDailyGiftTemplate() {
  eng::Resources::RegisterPrefab(std::string(GameDefine::prefabPath) + GameDefine::dailyGiftUI,
                                 MakeDailyGift);
}

}  // namespace content::hud
