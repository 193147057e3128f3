// The tutorial's scene objects on the HUD canvas: the backdrop that dims the
// field and the top of the HUD while a buy button is pointed at, a bobbing
// hand with a glowing ring over each of the two buttons, and the two hint
// panels. All start hidden; Tutorial shows them.
#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/ui/simple_animation.h"
#include "game/progress/tutorial.h"
#include "game/ui/banner_clearance.h"
#include "game/ui/ui_controller.h"

namespace content::hud {

namespace {

// The buy buttons' centre above the bottom edge and their size (see the HUD).
constexpr float kButtonY = 190;
constexpr glm::vec2 kButtonSize{300, 230};

eng::GameObject* Hand(eng::GameObject* parent, const char* name, float x) {
  auto* root = Node(parent, name, {{0.5f, 0}, {x, kButtonY}, kButtonSize});
  root->AddComponent<BannerClearance>();  // over its button, which keeps above a banner
  auto* ring = Panel(root, "ring", {{0.5f, 0.5f}, {0, 0}, kButtonSize + glm::vec2(36)},
                     glm::vec4(1, 1, 1, 0), 48, 10, kGold);
  ring->raycastTarget = false;
  auto* ringPulse = ring->gameObject().AddComponent<eng::ui::SimpleAnimation>();
  eng::ui::AnimationClip glow;
  glow.name = "glow";
  glow.loop = true;
  eng::ui::AnimationTrack scale;
  scale.keys = {{0, glm::vec3(1)}, {0.45f, glm::vec3(1.06f)}, {0.9f, glm::vec3(1)}};
  glow.tracks.push_back(scale);
  ringPulse->AddClip(glow);
  ringPulse->playAutomatically = true;

  // The finger points down at the button's top edge and taps it.
  auto* hand = Node(root, "hand", {{0.5f, 0.5f}, {40, 200}, {190, 190}});
  auto* shadow =
      Icon(hand, "shadow", "hand", {{0.5f, 0.5f}, {8, -8}, {190, 190}}, glm::vec4(0, 0, 0, 0.35f));
  auto* icon = Icon(hand, "icon", "hand", {{0.5f, 0.5f}, {0, 0}, {190, 190}}, kWhite);
  for (auto* img : {shadow, icon}) img->transform().SetLocalEulerAngles({0, 0, 165});
  auto* tap = hand->AddComponent<eng::ui::SimpleAnimation>();
  eng::ui::AnimationClip clip;
  clip.name = "tap";
  clip.loop = true;
  eng::ui::AnimationTrack move;
  move.property = eng::ui::AnimatedProperty::AnchoredPosition;
  move.keys = {
      {0, glm::vec3(40, 210, 0)}, {0.4f, glm::vec3(30, 150, 0)}, {0.8f, glm::vec3(40, 210, 0)}};
  clip.tracks.push_back(move);
  tap->AddClip(clip);
  tap->playAutomatically = true;
  root->SetActive(false);
  return root;
}

eng::GameObject* HintPanel(eng::GameObject* parent, const char* name, const char* icon,
                           const char* title, const char* text) {
  // Over the enemy side of the field, clear of the player's grid.
  auto* panel = Panel(parent, name, {{0.5f, 0.5f}, {0, 300}, {960, 360}},
                      glm::vec4(0.06f, 0.08f, 0.2f, 0.94f), 50, 6, kGold);
  panel->raycastTarget = false;
  auto* p = &panel->gameObject();
  auto* badge = Node(p, "badge", {{0, 0.5f}, {130, 20}, {180, 180}});
  auto* badgeBg = badge->AddComponent<eng::ui::Image>();
  badgeBg->sprite = eng::ui::Sprite::MakeCircle().WithBorder(6, kWhite);
  badgeBg->color = kOrange;
  badgeBg->raycastTarget = false;
  Icon(badge, "icon", icon, {{0.5f, 0.5f}, {0, 0}, {112, 112}});
  Label(p, "title", title, 56, {{0, 1}, {600, -60}, {680, 70}}, kGold, 5);
  auto* body = Label(p, "text", text, 42, {{0, 0.5f}, {600, -10}, {680, 150}}, kWhite, 3);
  body->alignment = eng::ui::TextAnchor::MiddleLeft;
  Label(p, "tapToContinue", "Tap to continue", 34, {{0.5f, 0}, {0, 40}, {600, 50}},
        glm::vec4(1, 1, 1, 0.7f), 2);
  p->SetActive(false);
  return p;
}

}  // namespace

void BuildTutorialLayer() {
  UIController* ui = UIController::instance;
  if (!ui || !ui->uiPrepare) return;
  eng::GameObject* canvas = &ui->gameObject();
  auto* obj = Node(canvas, "Tutorial", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
  obj->SetActive(false);  // wakes with every reference set
  auto* tut = obj->AddComponent<Tutorial>();

  // Backdrop, hands and panels sit beside the buy panel under its own parent
  // (the safe-area panel), so their order and places are the buttons' own.
  eng::GameObject* layer = ui->uiPrepare->transform().parent()
                               ? &ui->uiPrepare->transform().parent()->gameObject()
                               : canvas;
  // Just under the buy panel: the field and the top of the HUD dim and take
  // no presses, the buttons stay bright. It overhangs the safe area so the
  // strips by a notch dim too.
  auto* backObj = FullNode(layer, "blockBG");
  eng::ui::RectOf(backObj)->SetSizeDelta({800, 800});
  auto* back = backObj->AddComponent<eng::ui::Image>();
  back->color = {0, 0, 0.05f, 0.62f};
  tut->blockBG = backObj;
  tut->blockBG->transform().SetSiblingIndex(ui->uiPrepare->transform().GetSiblingIndex());
  tut->blockBG->SetActive(false);

  tut->handStep1 = Hand(layer, "handStep1", 360);
  tut->handStep2 = Hand(layer, "handStep2", -360);
  tut->tutStep1 = HintPanel(layer, "tutStep1", "arrow", "MERGE!",
                            "Drag a warrior onto an equal one to merge them into a stronger one.");
  tut->tutStep2 = HintPanel(layer, "tutStep2", "dino", "DINOSAURS",
                            "Dinosaurs bite up close while warriors shoot from behind. Press "
                            "FIGHT when you are ready!");
  // Just above the buy panel, below the result screen and the popups.
  int at = ui->uiPrepare->transform().GetSiblingIndex() + 1;
  for (eng::GameObject* o : {tut->handStep1, tut->handStep2, tut->tutStep1, tut->tutStep2})
    o->transform().SetSiblingIndex(at++);
  obj->SetActive(true);
}

}  // namespace content::hud
