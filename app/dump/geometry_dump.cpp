// The "geometry" dump section: where things are on screen, in pixels from
// the top-left, so tests can check that nothing covers play: the shown ads
// (as drawn), every tappable control, the HUD's panels, the ally and enemy
// slots while the grid is up, every living unit's body and health bar, the
// tutorial's hands, each open popup's panel and the coin labels in flight.
#include <algorithm>
#include <optional>
#include <string>

#include "app/dump/state_dump.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/battle/drop_money.h"
#include "game/progress/tutorial.h"
#include "game/ui/backdrop_fade.h"
#include "game/ui/ui_controller.h"
#include "platform/desktop/stand_in_ads.h"

namespace app {
namespace {

float ScreenH() {
  return static_cast<float>(eng::Application::screenHeight());
}

eng::Json RectJson(float x, float y, float w, float h) {
  return eng::Json::array({x, y, w, h});
}

// From the engine's bottom-left origin.
eng::Json FromBottomLeft(const eng::Rect& r) {
  return RectJson(r.x, ScreenH() - (r.y + r.height), r.width, r.height);
}

// Bounds of world points on screen (bottom-left origin); none when one is
// behind the camera.
std::optional<eng::Rect> Project(const eng::Camera& cam, const glm::vec3* pts, int n) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 s = cam.WorldToScreenPoint(pts[i]);
    if (s.z <= 0) return std::nullopt;
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
  }
  return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The element on a screen canvas or a world one (health bars), through the
// scene camera, headless too.
std::optional<eng::Rect> ElementRect(eng::GameObject* obj, const eng::Camera* cam) {
  if (!obj || !obj->activeInHierarchy()) return std::nullopt;
  auto* rt = obj->GetComponent<eng::ui::RectTransform>();
  if (!rt || !rt->canvas()) return std::nullopt;
  if (rt->canvas()->rootCanvas()->renderMode == eng::ui::Canvas::RenderMode::ScreenSpaceOverlay) {
    const eng::Rect r = eng::ui::ScreenRect(rt);
    if (r.width <= 0.5f || r.height <= 0.5f) return std::nullopt;
    return r;
  }
  if (!cam) return std::nullopt;
  glm::vec3 corners[4];
  rt->GetWorldCorners(corners);
  return Project(*cam, corners, 4);
}

const char* KindName(const platform::AdBox& b) {
  switch (b.kind) {
    case platform::AdBox::Kind::Banner: return "banner";
    case platform::AdBox::Kind::CollapsibleBanner:
      return b.expanded ? "collapsible_opened" : "collapsible";
    case platform::AdBox::Kind::MRec: return "mrec";
    case platform::AdBox::Kind::AudioIcon: return "audio_icon";
  }
  return "?";
}

eng::Json Ads() {
  eng::Json out = eng::Json::array();
  const platform::StandInAds* s = platform::StandInAds::Existing();
  if (!s) return out;
  const float d = platform::StandInAds::Density();
  for (const platform::AdBox& b : s->Boxes())
    out.push_back(
        {{"kind", KindName(b)}, {"rect", RectJson(b.x * d, b.y * d, b.width * d, b.height * d)}});
  return out;
}

bool OnAdOverlay(const eng::GameObject& obj) {
  for (const eng::Transform* t = &obj.transform(); t; t = t->parent())
    if (t->gameObject().name() == "[AdOverlay]") return true;
  return false;
}

eng::Json Controls(const eng::Camera* cam) {
  eng::Json out = eng::Json::array();
  // The hit tests below ask what the game has over each control: the ads'
  // own canvas is left out of them for the while.
  eng::ui::Canvas* adCanvas = nullptr;
  for (eng::ui::Canvas* c : eng::Engine::current().FindObjectsOfType<eng::ui::Canvas>())
    if (c->enabled() && OnAdOverlay(c->gameObject())) adCanvas = c;
  if (adCanvas) adCanvas->SetEnabled(false);
  for (eng::ui::Button* b : eng::Engine::current().FindObjectsOfType<eng::ui::Button>()) {
    eng::GameObject& obj = b->gameObject();
    if (obj.isDestroyed() || !b->IsInteractable() || OnAdOverlay(obj)) continue;
    auto r = ElementRect(&obj, cam);
    if (!r) continue;
    // Reachable but for the ads: a press on its centre lands on it, not on
    // a popup's backdrop over it.
    const glm::vec2 centre(r->x + r->width * 0.5f, r->y + r->height * 0.5f);
    bool reachable = false;
    if (eng::GameObject* hit = eng::ui::ElementAt(centre))
      for (const eng::Transform* t = &hit->transform(); t && !reachable; t = t->parent())
        reachable = &t->gameObject() == &obj;
    out.push_back({{"name", obj.name()}, {"rect", FromBottomLeft(*r)}, {"reachable", reachable}});
  }
  if (adCanvas) adCanvas->SetEnabled(true);
  return out;
}

// The HUD's own panels: the top bar's parts and the bottom row's.
eng::Json HudParts(const eng::Camera* cam) {
  eng::Json out = eng::Json::array();
  UIController* ui = UIController::instance;
  if (!ui) return out;
  // The tutorial's backdrop and lesson panels share the HUD's parent but are
  // a lesson over the game, meant to dim it; its hands are listed apart.
  auto tutorialPart = [](const eng::GameObject& obj) {
    const Tutorial* tut = Tutorial::instance;
    return tut && (&obj == tut->blockBG || &obj == tut->tutStep1 || &obj == tut->tutStep2 ||
                   &obj == tut->handStep1 || &obj == tut->handStep2);
  };
  auto add = [&](eng::Transform& root) {
    for (eng::Transform* t : root.children()) {
      eng::GameObject& obj = t->gameObject();
      if (!obj.GetComponent<eng::ui::Graphic>()) continue;  // layout nodes draw nothing
      if (tutorialPart(obj)) continue;
      if (auto r = ElementRect(&obj, cam))
        out.push_back({{"name", obj.name()}, {"rect", FromBottomLeft(*r)}});
    }
  };
  for (eng::Transform* t : ui->transform().children())
    if (t->gameObject().name() == "SafeArea") add(*t);
  if (ui->uiPrepare && ui->uiPrepare->activeInHierarchy()) add(ui->uiPrepare->transform());
  return out;
}

template <class U>
eng::GameObject* BarOf(BattleObj& u) {
  auto* k = u.gameObject().GetComponent<U>();
  return k ? k->hpObj : nullptr;
}

eng::Json Field(const eng::Camera* cam) {
  eng::Json slots = eng::Json::array(), units = eng::Json::array();
  BattleManager* bm = BattleManager::instance;
  if (bm && cam) {
    if (bm->grid && bm->grid->activeInHierarchy()) {
      for (const auto* list : {&bm->liAllyPos, &bm->liEnemyPos})
        for (size_t i = 0; i < list->size(); ++i) {
          if (!(*list)[i]) continue;
          const glm::vec3 c = (*list)[i]->position();
          const float r = 0.6f;  // half a slot's tile
          const glm::vec3 pts[4] = {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r),
                                    c + glm::vec3(-r, 0, r), c + glm::vec3(r, 0, r)};
          if (auto rect = Project(*cam, pts, 4))
            slots.push_back({{"side", list == &bm->liAllyPos ? "ally" : "enemy"},
                             {"index", i},
                             {"rect", FromBottomLeft(*rect)}});
        }
    }
    for (const auto* list : {&bm->liObjAlly, &bm->liObjEnemy})
      for (BattleObj* u : *list) {
        if (!u || u->isDie || !u->gameObject().activeInHierarchy()) continue;
        eng::Json j{{"side", u->IsAlly() ? "ally" : "enemy"}, {"slot", u->posIndex}};
        eng::GameObject* bar = BarOf<Dinosaur>(*u);
        if (!bar) bar = BarOf<Character>(*u);
        const glm::vec3 foot = u->transform().position();
        const glm::vec3 head = bar ? bar->transform().position() : foot + glm::vec3(0, 1.5f, 0);
        const float r = 0.45f;
        const glm::vec3 pts[4] = {foot + glm::vec3(-r, 0, 0), foot + glm::vec3(r, 0, 0),
                                  glm::vec3(foot.x - r, head.y * 0.85f, foot.z),
                                  glm::vec3(foot.x + r, head.y * 0.85f, foot.z)};
        if (auto body = Project(*cam, pts, 4)) j["body"] = FromBottomLeft(*body);
        if (auto b = ElementRect(bar, cam)) j["bar"] = FromBottomLeft(*b);
        units.push_back(std::move(j));
      }
  }
  return {{"slots", std::move(slots)}, {"units", std::move(units)}};
}

eng::Json Hands(const eng::Camera* cam) {
  eng::Json out = eng::Json::array();
  if (Tutorial* t = Tutorial::instance)
    for (eng::GameObject* hand : {t->handStep1, t->handStep2})
      if (auto r = ElementRect(hand, cam)) out.push_back(FromBottomLeft(*r));
  return out;
}

std::optional<eng::Rect> Intersect(const eng::Rect& a, const eng::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Grows `box` by what `obj` and its children draw, inside the masks on the
// way (a scrolled page's cards out of view are not drawn).
void GrowByDrawn(eng::GameObject& obj, const eng::Camera* cam, std::optional<eng::Rect> clip,
                 std::optional<eng::Rect>& box) {
  if (!obj.activeInHierarchy()) return;
  std::optional<eng::Rect> r = ElementRect(&obj, cam);
  if (r && clip) r = Intersect(*r, *clip);
  if (obj.GetComponent<eng::ui::RectMask2D>()) {
    if (!r) return;  // all of it clipped away
    clip = r;
  }
  if (r && obj.GetComponent<eng::ui::Graphic>()) {
    if (!box) {
      box = r;
    } else {
      const float x0 = std::min(box->x, r->x), y0 = std::min(box->y, r->y);
      const float x1 = std::max(box->x + box->width, r->x + r->width);
      const float y1 = std::max(box->y + box->height, r->y + r->height);
      box = eng::Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  for (eng::Transform* t : obj.transform().children()) GrowByDrawn(t->gameObject(), cam, clip, box);
}

// Each open popup (a backdrop up) and the bounds of all its panel draws,
// ribbons and buttons over the panel's edges included.
eng::Json PopupPanels(const eng::Camera* cam) {
  eng::Json out = eng::Json::array();
  for (content::BackdropFade* b :
       eng::Engine::current().FindObjectsOfType<content::BackdropFade>()) {
    eng::Transform* root = b->transform().parent();
    if (!b->isActiveAndEnabled() || !root) continue;
    std::optional<eng::Rect> box;
    for (eng::Transform* t : root->children())
      if (t->gameObject().name() == "panel") GrowByDrawn(t->gameObject(), cam, std::nullopt, box);
    if (box) out.push_back({{"name", root->gameObject().name()}, {"rect", FromBottomLeft(*box)}});
  }
  return out;
}

// The coin labels risen from hits, with how opaque each is now.
eng::Json CoinLabels() {
  eng::Json out = eng::Json::array();
  for (DropMoney* d : eng::Engine::current().FindObjectsOfType<DropMoney>()) {
    if (d->lane() < 0 || d->alpha() <= 0) continue;
    if (auto r = d->ScreenBox(d->fieldPosition()))
      out.push_back({{"text", d->money ? d->money->text : ""},
                     {"rect", FromBottomLeft(*r)},
                     {"alpha", d->alpha()}});
  }
  return out;
}

eng::Json GeometrySection() {
  const eng::Camera* cam = eng::Camera::main();
  const platform::StandInAds* s = platform::StandInAds::Existing();
  eng::Json j;
  j["screen"] = {eng::Application::screenWidth(), eng::Application::screenHeight()};
  j["fullScreenAd"] = s && s->showing() != platform::FullScreenKind::None;
  j["ads"] = Ads();
  j["controls"] = Controls(cam);
  j["hud"] = HudParts(cam);
  eng::Json field = Field(cam);
  j["slots"] = std::move(field["slots"]);
  j["units"] = std::move(field["units"]);
  j["hands"] = Hands(cam);
  j["popups"] = PopupPanels(cam);
  j["coinLabels"] = CoinLabels();
  return j;
}

const bool kGeometrySection = RegisterDumpSection("geometry", GeometrySection);

}  // namespace
}  // namespace app
