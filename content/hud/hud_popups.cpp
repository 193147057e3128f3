// Popup templates "Prefabs/CardUI" (the album with its card tiles) and
// "Prefabs/NewCardUI". Each builds inactive; the HUD parents it, activates
// it, and the popup runs its own show.
#include <algorithm>
#include <vector>

#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/app/resources.h"
#include "game/progress/game_define.h"
#include "game/ui/backdrop_fade.h"
#include "game/ui/card_item.h"
#include "game/ui/card_ui.h"
#include "game/ui/mrec_clearance.h"
#include "game/ui/new_card_ui.h"

namespace content::hud {

namespace {

constexpr glm::vec2 kCell{284, 410};

// Picture frame with the card's portrait.
eng::ui::Image* Picture(eng::GameObject* parent, const char* name, const Place& p,
                        glm::vec4 frameColor) {
  auto* frame = Panel(parent, std::string(name) + "Frame", p, frameColor, 28);
  frame->raycastTarget = false;
  auto* img = Node(&frame->gameObject(), name, {{0.5f, 0.5f}, {0, 0}, p.size - glm::vec2(16)})
                  ->AddComponent<eng::ui::Image>();
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// Health and attack in one row: in each half an icon, then its number
// left-aligned beside it, so four digits never run over the icon; longer
// numbers shrink. The pair is centred for a number of three or four characters.
void StatRow(eng::GameObject* parent, glm::vec2 pos, float width, int fontSize, eng::ui::Text** hp,
             eng::ui::Text** atk) {
  auto* row = Node(parent, "stats", {{0.5f, 0.5f}, pos, {width, fontSize * 1.2f + 20}});
  const float half = width / 2;
  const float icon = fontSize * 0.95f;
  const float gap = fontSize * 0.2f;
  const float digit = fontSize * 0.72f;  // width of one bold digit
  const float pad = std::max(6.f, (half - icon - gap - 3.5f * digit) / 2);
  auto pair = [&](float left, const char* iconName, const char* iconSprite, glm::vec4 color,
                  const char* textName) {
    Icon(row, iconName, iconSprite, {{0.5f, 0.5f}, {left + pad + icon / 2, 0}, {icon, icon}},
         color);
    const float textLeft = left + pad + icon + gap;
    const float textWidth = left + half - textLeft;
    auto* t = FitToBox(
        Label(row, textName, "0", fontSize,
              {{0.5f, 0.5f}, {textLeft + textWidth / 2, 0}, {textWidth, fontSize * 1.2f + 10}}),
        std::min(fontSize, kNumberMinSize));
    t->alignment = eng::ui::TextAnchor::MiddleLeft;
    return t;
  };
  *hp = pair(-half, "hpIcon", "heart", kRed, "textHp");
  *atk = pair(0, "atkIcon", "star", kGold, "textAtk");
}

eng::GameObject* MakeCardItem(eng::Transform* parent) {
  auto* tile = eng::ui::CreateUIObject("CardItem", parent);
  tile->SetActive(false);
  eng::ui::RectOf(tile)->SetSizeDelta(kCell);
  auto* item = tile->AddComponent<CardItem>();
  auto* bg = tile->AddComponent<eng::ui::Image>();
  bg->sprite = eng::ui::Sprite::MakeRoundedRect(30).WithBorder(5, glm::vec4(1, 1, 1, 0.7f));
  bg->color = {0.2f, 0.27f, 0.55f, 1};

  auto* active = FullNode(tile, "activeState");
  item->activeState = active;
  item->iconActive =
      Picture(active, "iconActive", {{0.5f, 1}, {0, -130}, {240, 240}}, glm::vec4(1, 1, 1, 0.18f));
  // Room for two lines: the longest names wrap rather than run into the stats.
  item->itemName = Label(active, "itemName", "", 30, {{0.5f, 0}, {0, 114}, {270, 78}}, kWhite, 4);
  StatRow(active, {0, -155}, 270, 30, &item->textHp, &item->textAtk);

  auto* lock = FullNode(tile, "lockState");
  item->lockState = lock;
  item->iconLock =
      Picture(lock, "iconLock", {{0.5f, 1}, {0, -130}, {240, 240}}, glm::vec4(0, 0, 0, 0.25f));
  Icon(lock, "lockIcon", "lock", {{0.5f, 1}, {0, -130}, {110, 110}}, glm::vec4(1, 1, 1, 0.9f));
  Label(lock, "textLocked", "LOCKED", 36, {{0.5f, 0}, {0, 90}, {270, 56}}, kGrey, 4);
  return tile;
}

// One tab page: a vertical scroll view whose content is pinned at its top.
eng::GameObject* Page(eng::GameObject* panel, const char* name, eng::Transform** container,
                      eng::ui::ScrollRect** scrollOut) {
  auto* page = Node(panel, name, {{0.5f, 1}, {0, -300}, {920, 1220}});
  auto* prt = eng::ui::RectOf(page);
  prt->SetPivot({0.5f, 1});  // local (0, 0) of the content is the top of the list
  auto* view = page->AddComponent<eng::ui::Image>();
  view->color = glm::vec4(0, 0, 0, 0.22f);
  view->sprite = eng::ui::Sprite::MakeRoundedRect(30);
  auto* scroll = page->AddComponent<eng::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->SetViewport(prt);
  auto* content = eng::ui::CreateUIObject(std::string(name) + "Container", &page->transform());
  auto* crt = eng::ui::RectOf(content);
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 1220});
  scroll->content = crt;
  *container = &content->transform();
  if (scrollOut) *scrollOut = scroll;
  return page;
}

eng::GameObject* Tab(eng::GameObject* panel, const char* name, const char* text, float x,
                     eng::GameObject** tag, std::function<void()> onClick) {
  auto* tab = Panel(panel, name, {{0.5f, 1}, {x, -200}, {440, 110}}, {0.16f, 0.2f, 0.42f, 1}, 40);
  MakeButton(&tab->gameObject(), std::move(onClick));
  auto* hl = Panel(&tab->gameObject(), std::string("tag") + text,
                   {{0.5f, 0.5f}, {0, 0}, {440, 110}}, kGold, 40, 5, kWhite);
  hl->raycastTarget = false;
  *tag = &hl->gameObject();
  Label(&tab->gameObject(), "text", text, 50, {{0.5f, 0.5f}, {0, 0}, {420, 90}}, kWhite, 5);
  return &tab->gameObject();
}

eng::GameObject* MakeCardUI(eng::Transform* parent) {
  auto* root = eng::ui::CreateUIObject("CardUI", parent);
  root->SetActive(false);
  eng::ui::RectOf(root)->Stretch();
  // Created inactive: Awake (Init, Show) runs when the HUD activates it.
  auto* ui = root->AddComponent<CardUI>();
  ui->cellSize = kCell;
  ui->spacing = {28, 28};
  ui->columns = 3;
  auto* dim = FullNode(root, "dim")->AddComponent<eng::ui::Image>();
  dim->color = {0, 0, 0.04f, 0.6f};
  FadeBackdropWithPopup(dim);

  auto* panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {980, 1600}}, kPopupNavy, 60, 8, kGold);
  auto* p = &panel->gameObject();
  MRecClearance* keep = KeepClearOfMRec(p, 30);  // the close button
  Label(p, "title", "CARDS", 92, {{0.5f, 1}, {0, -86}, {600, 120}}, kGold, 7);
  CloseButton(p, [ui] { ui->OnClickClose(); });
  Tab(p, "btnDinoTab", "DINOSAURS", -228, &ui->tagDino, [ui] { ui->OnClickDinoTag(); });
  Tab(p, "btnCharTab", "WARRIORS", 228, &ui->tagChar, [ui] { ui->OnClickCharTag(); });
  ui->dinoCards = Page(p, "dinoCards", &ui->dinoContainer, &ui->dinoScroll);
  ui->charCards = Page(p, "charCards", &ui->charContainer, nullptr);
  // While the MREC is up the pages show a row less and scroll for the rest,
  // so the cards keep a readable size in the room above the ad.
  keep->setCompact = [p, pages = std::vector{ui->dinoCards, ui->charCards}](bool compact) {
    const float less = compact ? 230 : 0;
    eng::ui::RectOf(p)->SetSizeDelta({980, 1600 - less});
    for (eng::GameObject* page : pages) eng::ui::RectOf(page)->SetSizeDelta({920, 1220 - less});
  };
  ui->cardItemPrefab = MakeCardItem;
  return root;
}

eng::GameObject* MakeNewCardUI(eng::Transform* parent) {
  auto* root = eng::ui::CreateUIObject("NewCardUI", parent);
  root->SetActive(false);
  eng::ui::RectOf(root)->Stretch();
  auto* ui = root->AddComponent<NewCardUI>();
  auto* bg = FullNode(root, "bg");
  auto* dim = bg->AddComponent<eng::ui::Image>();
  dim->color = {0, 0, 0.04f, 0.75f};
  FadeBackdropWithPopup(dim);
  ui->bg = bg;

  auto* panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {820, 1120}}, kPopupNavy, 60, 8, kGold);
  auto* p = &panel->gameObject();
  KeepClearOfMRec(p, 80);
  auto* ribbon = Panel(p, "ribbon", {{0.5f, 1}, {0, 0}, {760, 160}}, kOrange, 56, 7, kWhite);
  ribbon->raycastTarget = false;
  ui->title = Label(&ribbon->gameObject(), "title", "NEW DINOSAUR", 80,
                    {{0.5f, 0.5f}, {0, 0}, {740, 130}}, kWhite, 7);
  for (int i = 0; i < 2; ++i)
    Icon(p, "spark" + std::to_string(i), "star", {{0.5f, 1}, {i ? 330.f : -330.f, -170}, {90, 90}},
         kGold);
  ui->iconActive =
      Picture(p, "iconActive", {{0.5f, 0.5f}, {0, 120}, {520, 520}}, glm::vec4(1, 1, 1, 0.16f));
  ui->cardName = Label(p, "cardName", "", 70, {{0.5f, 0.5f}, {0, -205}, {760, 90}}, kGold, 6);
  StatRow(p, {0, -300}, 620, 56, &ui->textHp, &ui->textAtk);
  auto* ok = BigButton(p, "btnClose", {{0.5f, 0}, {0, 110}, {420, 150}}, kGreen,
                       [ui] { ui->OnClickClose(); });
  Label(ok, "text", "GREAT!", 70, {{0.5f, 0.5f}, {0, 0}, {400, 100}}, kWhite, 6);
  return root;
}

}  // namespace

void RegisterPopupTemplates() {
  const std::string path = GameDefine::prefabPath;
  eng::Resources::RegisterPrefab(path + GameDefine::cardUI, MakeCardUI);
  eng::Resources::RegisterPrefab(path + GameDefine::newCardUI, MakeNewCardUI);
  RegisterDailyGiftTemplate();
  RegisterRateAndSettingTemplates();
}

}  // namespace content::hud
