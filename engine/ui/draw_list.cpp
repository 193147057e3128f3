// Building the ordered draw list of the canvases.
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {

struct WalkState {
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect Bounds(const glm::vec3 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Walk(GameObject& obj, Canvas* canvas, bool screen, WalkState st, std::vector<DrawItem>& out) {
  if (!obj.activeInHierarchy()) return;
  auto* rt = obj.GetComponent<RectTransform>();
  if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
    if (g->ignoreParentGroups) st.alpha = 1, st.interactable = true, st.blocks = true;
    st.alpha *= g->clampedAlpha();
    st.interactable = st.interactable && g->interactable;
    st.blocks = st.blocks && g->blocksRaycasts;
  }
  for (auto& c : obj.components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (!gr || !gr->enabled() || !rt) continue;
    DrawItem d;
    d.graphic = gr;
    d.canvas = canvas;
    d.localToWorld = obj.transform().localToWorldMatrix();
    d.rect = rt->rect();
    d.color = gr->drawColor();
    d.color.a *= st.alpha;
    d.groupAlpha = st.alpha;
    d.blocksRaycasts = st.blocks;
    d.interactable = st.interactable;
    d.clipped = st.clipped;
    d.clip = st.clip;
    out.push_back(d);
  }
  if (screen && rt) {
    if (auto* m = obj.GetComponent<RectMask2D>(); m && m->enabled()) {
      glm::vec3 corners[4];
      rt->GetWorldCorners(corners);
      Rect r = Bounds(corners);
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
  }
  for (Transform* ch : obj.transform().children()) Walk(ch->gameObject(), canvas, screen, st, out);
}

}  // namespace

std::vector<Canvas*> SortedCanvases(CanvasSet set) {
  std::vector<Canvas*> out;
  for (Canvas* c : UiSystem::Get().canvases()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    bool screen = c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    if (screen != (set == CanvasSet::Screen)) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void AppendDrawList(Canvas* canvas, std::vector<DrawItem>& out) {
  if (!canvas) return;
  bool screen = canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->Place();
  if (RectTransform* rt = canvas->rectTransform()) rt->SyncSubtree();
  Walk(canvas->gameObject(), canvas, screen, WalkState{}, out);
}

void BuildDrawList(CanvasSet set, std::vector<DrawItem>& out) {
  out.clear();
  for (Canvas* c : SortedCanvases(set)) AppendDrawList(c, out);
}

}  // namespace eng::ui
