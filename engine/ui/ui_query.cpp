// Pointer hit testing and the element queries for game code and scripts.
#include "engine/ui/ui_query.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_hit.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {

// Answers which element lies under a screen point and where an element lies on screen. Hit tests
// build the draw list of the screen canvases and walk it backwards, so the element drawn last
// wins. Name lookups search canvases from the top down, and rect queries reduce four world corners
// to a bounding box. World-space canvases need the projector held here, which stays empty until
// SetWorldToScreen installs one.
std::function<bool(glm::vec3, glm::vec2&)>& Projector() {
  static std::function<bool(glm::vec3, glm::vec2&)> p;
  return p;
}

// Edges count as inside, so a point on the shared edge of two rects is in both and draw order
// decides.
bool Contains(const Rect& r, glm::vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Needs at least one point. Corners spanning (2,1) to (5,3) give x 2, y 1, width 3, height 2.
Rect BoundsOf(const glm::vec2* pts, int n) {
  glm::vec2 lo = pts[0], hi = pts[0];
  for (int i = 1; i < n; ++i) lo = glm::min(lo, pts[i]), hi = glm::max(hi, pts[i]);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Starts at the object itself; z is ignored because a flat element still shows with a z scale of
// 0.
bool ZeroScaleOnTheWay(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    glm::vec3 s = t->localScale();
    if (std::abs(s.x) < 1e-6f || std::abs(s.y) < 1e-6f) return true;
  }
  return false;
}

// Last match in pre-order of the subtree = the top-most drawn one.
void FindLast(GameObject& obj, std::string_view name, GameObject*& found) {
  if (!obj.activeInHierarchy()) return;
  if (obj.name() == name && EffectiveGroup(obj).alpha > 0 && !ZeroScaleOnTheWay(obj)) found = &obj;
  for (Transform* ch : obj.transform().children()) FindLast(ch->gameObject(), name, found);
}

}  // namespace

bool ItemHit(const DrawItem& item, glm::vec2 pos) {
  if (!item.graphic->raycastTarget || !item.blocksRaycasts) return false;
  if (item.clipped && !Contains(item.clip, pos)) return false;
  // Cast a ray along +z through the pixel onto the element's plane.
  float det = glm::determinant(item.localToWorld);
  // A matrix flattened by a zero scale has no inverse, and a NaN one would slip past a plain
  // comparison.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  glm::mat4 inv = glm::inverse(item.localToWorld);
  glm::vec4 o = inv * glm::vec4(pos, 0, 1);
  glm::vec4 d = inv * glm::vec4(0, 0, 1, 0);
  glm::vec2 local(o);
  // In local space the element lies on z = 0. A tilted one has to be met along the ray: o.z = 4
  // and d.z = -2 give t = 2. With d.z near 0 the element is seen edge-on and cannot be hit.
  if (std::abs(o.z) > 1e-5f) {
    if (std::abs(d.z) < 1e-9f) return false;
    float t = -o.z / d.z;
    local = glm::vec2(o + d * t);
  }
  return Contains(item.rect, local);
}

namespace {
Graphic* TopHit(glm::vec2 pos, const std::vector<DrawItem>& items) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (ItemHit(*it, pos)) return it->graphic;
  return nullptr;
}
}  // namespace

Graphic* HitTest(glm::vec2 pos, std::vector<DrawItem>& scratch) {
  if (!Engine::exists()) return nullptr;
  BuildDrawList(CanvasSet::Screen, scratch);
  return TopHit(pos, scratch);
}

// For callers that have already run the layout this frame, as UiSystem does through LayoutForHits
// before it asks.
Graphic* HitTestLaidOut(glm::vec2 pos, std::vector<DrawItem>& scratch) {
  if (!Engine::exists()) return nullptr;
  BuildLaidOutDrawList(CanvasSet::Screen, scratch);
  return TopHit(pos, scratch);
}

bool ScrollAccepts(ScrollRect* s) {
  return s && s->isActiveAndEnabled() && s->content && EffectiveGroup(s->gameObject()).interactable;
}

bool IsPointerOverUI() {
  if (!Engine::exists()) return false;
  auto* s = Engine::current().FindService<UiSystem>();
  // The UI system works this out at most once per Input phase and keeps the answer, so repeated
  // calls are cheap.
  return s && s->pointerOverUI();
}

Graphic* GraphicAt(glm::vec2 screenPos) {
  // Each call builds a fresh draw list, so for the pointer itself IsPointerOverUI costs less.
  std::vector<DrawItem> items;
  return HitTest(screenPos, items);
}

GameObject* ElementAt(glm::vec2 screenPos) {
  Graphic* g = GraphicAt(screenPos);
  return g ? &g->gameObject() : nullptr;
}

GameObject* FindVisible(std::string_view name) {
  if (!Engine::exists()) return nullptr;
  // Screen canvases go first, so a match there wins over one of the same name on a world canvas.
  for (CanvasSet set : {CanvasSet::Screen, CanvasSet::World}) {
    std::vector<Canvas*> list = SortedCanvases(set);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      GameObject* found = nullptr;
      FindLast((*it)->gameObject(), name, found);
      if (found) return found;
    }
  }
  return nullptr;
}

namespace {
// Writes `out` only on success, which lets ScreenCenter tell a failure from an empty rect.
bool TryScreenRect(RectTransform* rt, Rect& out) {
  if (!rt) return false;
  Canvas* c = rt->canvas();
  if (!c) return false;
  Canvas* root = c->rootCanvas();
  glm::vec3 corners[4];
  rt->GetWorldCorners(corners);
  glm::vec2 pts[4];
  if (root->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
    // Corners on an overlay canvas are already in screen pixels.
    for (int i = 0; i < 4; ++i) pts[i] = glm::vec2(corners[i]);
  } else {
    auto& proj = Projector();
    if (!proj) return false;
    for (int i = 0; i < 4; ++i)
      if (!proj(corners[i], pts[i])) return false;
  }
  out = BoundsOf(pts, 4);
  return true;
}
}  // namespace

Rect ScreenRect(RectTransform* rt) {
  Rect r;
  return TryScreenRect(rt, r) ? r : Rect{};
}

Rect CanvasRect(RectTransform* rt) {
  if (!rt) return {};
  Canvas* c = rt->canvas();
  if (!c) return {};
  Canvas* root = c->rootCanvas();
  RectTransform* rootRt = root->rectTransform();
  glm::vec3 corners[4];
  rt->GetWorldCorners(corners);
  glm::mat4 toCanvas = root->transform().worldToLocalMatrix();
  // Canvas local space has its origin at the pivot. For an 800x600 canvas with a centred pivot
  // this adds (400,300), moving the corner (-400,-300) to (0,0).
  glm::vec2 origin = rootRt->pivot() * rootRt->size();
  glm::vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = glm::vec2(toCanvas * glm::vec4(corners[i], 1)) + origin;
  return BoundsOf(pts, 4);
}

std::optional<glm::vec2> ScreenCenter(std::string_view name) {
  GameObject* obj = FindVisible(name);
  if (!obj) return std::nullopt;
  auto* rt = obj->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  Rect r;
  if (!TryScreenRect(rt, r)) return std::nullopt;
  return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

// Replaces the earlier projector and keeps it until the next call, so what it captures must live
// that long; an empty function turns projection off.
void SetWorldToScreen(std::function<bool(glm::vec3 world, glm::vec2& screen)> projector) {
  Projector() = std::move(projector);
}

}  // namespace eng::ui
