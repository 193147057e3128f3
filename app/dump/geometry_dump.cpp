// The "geometry" dump section: where things are on screen, in pixels from
// the top-left, so tests can check that nothing covers play: the shown ads
// (as drawn), every tappable control, the HUD's panels, the ally and enemy
// slots while the grid is up, every living unit's body and health bar, and
// the tutorial's hands.
#include <optional>
#include <string>

#include "app/dump/state_dump.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_query.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/progress/tutorial.h"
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
  return j;
}

const bool kGeometrySection = RegisterDumpSection("geometry", GeometrySection);

}  // namespace
}  // namespace app
