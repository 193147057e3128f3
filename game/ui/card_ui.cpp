// CardUI: album pages, tabs and the fly-in / fly-out tweens.
#include "game/ui/card_ui.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/simple_animation.h"
#include "game/progress/global_config.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/card_fly_back.h"
#include "game/ui/card_item.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_services.h"

void CardUI::Awake() {
  // Pages are filled before the opening tween starts, so the popup grows with its tiles in place.
  Init();
  Show();
}

void CardUI::Init() {
  SwitchTab(true);
  InitDinoCard();
  InitCharCard();
}

void CardUI::SwitchTab(bool isDino) {
  // Switching only flips which page and tag are active; the tiles of both pages stay built.
  if (dinoCards) dinoCards->SetActive(isDino);
  if (tagDino) tagDino->SetActive(isDino);
  if (charCards) charCards->SetActive(!isDino);
  if (tagChar) tagChar->SetActive(!isDino);
}

// With the default grid the width is 3 * 300 + 2 * 30 = 960. Tile 4 falls in column 1, row 1: x =
// -480 + 150 + 330 = 0 and y = -(30 + 210 + 450) = -690.
glm::vec2 CardUI::CellPosition(int i) const {
  const int cols = columns > 0 ? columns : 1;
  const int col = i % cols, row = i / cols;
  const float gridW = cols * cellSize.x + (cols - 1) * spacing.x;
  return {-gridW / 2 + cellSize.x / 2 + col * (cellSize.x + spacing.x),
          -(padding + cellSize.y / 2 + row * (cellSize.y + spacing.y))};
}

float CardUI::ContentHeight(int n) const {
  const int cols = columns > 0 ? columns : 1;
  // Rounds up, so a part-filled last row counts in full: 7 tiles in 3 columns make 3 rows, 60 +
  // 1260 + 60 = 1380 high. No tiles leave just the padding.
  const int rows = (n + cols - 1) / cols;
  return 2 * padding + rows * cellSize.y + (rows > 0 ? (rows - 1) * spacing.y : 0.f);
}

void CardUI::FillPage(bool isDino, eng::Transform* container) {
  GlobalConfig* gc = GlobalConfig::instance;
  if (!container || !gc || !cardItemPrefab) return;
  const auto& cards = isDino ? gc->liDinoCard : gc->liCharCard;
  int i = 0;
  for (const Card& card : cards) {
    eng::GameObject* tile = cardItemPrefab(container);
    if (!tile) continue;
    if (tile->transform().parent() != container) tile->transform().SetParent(container, false);
    if (auto* item = tile->GetComponent<CardItem>()) item->Init(card);
    tile->SetActive(true);
    auto* rt = eng::ui::RectOf(tile);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(cellSize);
    // The index advances only for tiles really made, so a factory returning null leaves no gap,
    // and i ends as the count the height below needs.
    rt->SetAnchoredPosition(CellPosition(i++));
  }
  auto* crt = eng::ui::RectOf(&container->gameObject());
  crt->SetSizeWithCurrentAnchors(eng::ui::RectTransform::Axis::Vertical, ContentHeight(i));
  container->SetLocalPosition(glm::vec3(0));
}

void CardUI::InitDinoCard() {
  FillPage(true, dinoContainer);
}

void CardUI::InitCharCard() {
  FillPage(false, charContainer);
}

void CardUI::OnClickDinoTag() {
  SwitchTab(true);
  ui_services::PlayButton();
}

void CardUI::OnClickCharTag() {
  SwitchTab(false);
  ui_services::PlayButton();
}

void CardUI::OnClickClose() {
  // Hide ignores a repeated close, but the click sound still plays for it.
  Hide();
  ui_services::PlayButton();
}

void CardUI::Show() {
  eng::GameObject* self = &gameObject();
  UIController* hud = UIController::instance;
  // Placed on the button first, so that the move to the local origin flies out from there.
  if (hud && hud->cardIcon) transform().SetPosition(hud->cardIcon->position());
  eng::DoLocalMove(self, glm::vec3(0), 0.3f);
  transform().SetLocalScale(glm::vec3(0));
  // Scrolling stays off until the growth completes, so a drag cannot work against the pinning
  // below.
  if (dinoScroll) dinoScroll->vertical = false;
  if (dinoContainer) dinoContainer->SetLocalPosition(glm::vec3(0));
  // The list stays pinned at its top while the popup grows.
  eng::Ref<CardUI> ref(this);
  eng::DoScale(self, glm::vec3(1), 0.3f)
      .OnUpdate([ref] {
        if (ref && ref->dinoContainer) ref->dinoContainer->SetLocalPosition(glm::vec3(0));
      })
      .OnComplete([ref] {
        if (!ref) return;
        if (ref->dinoContainer) ref->dinoContainer->SetLocalPosition(glm::vec3(0));
        if (ref->dinoScroll) ref->dinoScroll->vertical = true;
      });
  ad_calls::ShowMRec(&gameObject());
}

void CardUI::Hide() {
  if (hiding_) return;  // a second close must not stack tweens or destroy twice
  // Never reset: CardFlyBack ends by destroying this panel, and the next opening is a new
  // component.
  hiding_ = true;
  CardFlyBack(&gameObject());
}
