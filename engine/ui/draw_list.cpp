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

// What an element inherits from its ancestors. Walk takes it by value, so a group or mask changes
// it for its own subtree and never for its siblings.
struct WalkState {
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

// Rects that don't overlap give a zero size, never a negative one: x spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and so width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The axis-aligned box around four corners, so a rotated rect yields a box larger than itself.
Rect Bounds(const glm::vec3 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// One object and its subtree. `rt` is the object's first RectTransform (or
// nullptr) and `size` its size, handed down so no element walks up for it.
void Walk(GameObject& obj, RectTransform* rt, glm::vec2 size, Canvas* canvas, bool screen,
          WalkState st, std::vector<DrawItem>& out) {
  if (!obj.activeInHierarchy()) return;
  const RectTransform::Parts* parts = rt ? &rt->parts() : nullptr;
  CanvasGroup* g = parts ? parts->group : obj.GetComponent<CanvasGroup>();
  if (g && g->enabled()) {
    // Drops the inherited group values before this group's own are applied. The clip stays, since
    // masks are independent of groups.
    if (g->ignoreParentGroups) st.alpha = 1, st.interactable = true, st.blocks = true;
    st.alpha *= g->clampedAlpha();
    st.interactable = st.interactable && g->interactable;
    st.blocks = st.blocks && g->blocksRaycasts;
  }
  if (!rt) {
    // No rect here, so nothing drawn and no mask: only the group passes down.
    for (Transform* ch : obj.transform().children()) {
      GameObject& child = ch->gameObject();
      if (!child.activeInHierarchy()) continue;
      auto* crt = child.GetComponent<RectTransform>();
      Walk(child, crt, crt ? crt->size() : glm::vec2(0), canvas, screen, st, out);
    }
    return;
  }
  bool haveMatrix = false;
  glm::mat4 toWorld(1);
  const glm::vec2 pivot = rt->pivot();
  // Local origin is the pivot: size 100x40 with pivot (0.5, 0.5) gives x -50, y -20.
  const Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // An object's own graphics go out before its children's, which puts the children on top.
  for (Graphic* gr : parts->graphics) {
    if (!gr->enabled()) continue;
    // The matrix is fetched once, and only for objects that have an enabled graphic.
    if (!haveMatrix) toWorld = obj.transform().localToWorldMatrix(), haveMatrix = true;
    DrawItem d;
    d.graphic = gr;
    d.canvas = canvas;
    d.localToWorld = toWorld;
    d.rect = rect;
    d.color = gr->drawColor();
    d.color.a *= st.alpha;
    d.groupAlpha = st.alpha;
    d.blocksRaycasts = st.blocks;
    d.interactable = st.interactable;
    d.clipped = st.clipped;
    d.clip = st.clip;
    out.push_back(d);
  }
  // Comes after the object's own graphics were added, so a mask clips its descendants but not the
  // graphics beside it. Only screen canvases clip, as the clip is in screen pixels.
  if (screen) {
    if (RectMask2D* m = parts->mask; m && m->enabled()) {
      glm::vec3 corners[4];
      rt->GetWorldCorners(corners);
      Rect r = Bounds(corners);
      // Nested masks can only narrow the clip.
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
  }
  // The two lists are read by the same index: kids[i] must belong to children[i], and is null for
  // a child without a rect.
  const std::vector<RectTransform*>& kids = rt->childRects();
  const std::vector<Transform*>& children = obj.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    if (!child.activeInHierarchy()) continue;
    RectTransform* crt = kids[i];
    // A child laid out against this rect is sized from the size already at hand; one with another
    // parent rect works out its own.
    glm::vec2 childSize = !crt                      ? glm::vec2(0)
                          : crt->parentRect() == rt ? crt->SizeWithin(size)
                                                    : crt->size();
    Walk(child, crt, childSize, canvas, screen, st, out);
  }
}

void WalkCanvas(Canvas* canvas, std::vector<DrawItem>& out) {
  bool screen = canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
  GameObject& obj = canvas->gameObject();
  auto* rt = obj.GetComponent<RectTransform>();
  Walk(obj, rt, rt ? rt->size() : glm::vec2(0), canvas, screen, WalkState{}, out);
}

}  // namespace

void SortedCanvases(CanvasSet set, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : UiSystem::Get().canvases()) {
    // Nested canvases are skipped here because the walk of their root reaches them as ordinary
    // elements.
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    bool screen = c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    if (screen != (set == CanvasSet::Screen)) continue;
    out.push_back(c);
  }
  // Stable insertion sort: a handful of canvases, and no buffer to allocate.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    // The strict comparison keeps equal orders as registered: orders 2, 1, 1 become 1, 1, 2 with
    // the two 1s unswapped.
    for (; j > 0 && c->sortingOrder < out[j - 1]->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

std::vector<Canvas*> SortedCanvases(CanvasSet set) {
  std::vector<Canvas*> out;
  SortedCanvases(set, out);
  return out;
}

void AppendDrawList(Canvas* canvas, std::vector<DrawItem>& out) {
  if (!canvas) return;
  // Layout must come before the walk, which reads sizes and matrices as they stand.
  UiSystem::Get().LayoutAll(false);
  WalkCanvas(canvas, out);
}

void AppendLaidOutDrawList(Canvas* canvas, std::vector<DrawItem>& out) {
  if (canvas) WalkCanvas(canvas, out);
}

void BuildDrawList(CanvasSet set, std::vector<DrawItem>& out) {
  out.clear();
  // One vector shared with BuildLaidOutDrawList, so its contents last only until the next build.
  std::vector<Canvas*>& sorted = UiSystem::Get().sortedScratch();
  UiSystem::Get().LayoutAll(false);
  SortedCanvases(set, sorted);
  for (Canvas* c : sorted) WalkCanvas(c, out);
}

void BuildLaidOutDrawList(CanvasSet set, std::vector<DrawItem>& out) {
  out.clear();
  std::vector<Canvas*>& sorted = UiSystem::Get().sortedScratch();
  SortedCanvases(set, sorted);
  for (Canvas* c : sorted) WalkCanvas(c, out);
}

}  // namespace eng::ui
