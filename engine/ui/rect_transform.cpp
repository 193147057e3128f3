// RectTransform layout maths and the lazy sync of the Transform it drives.
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/canvas_generation.h"
#include "engine/ui/rect_mask.h"

namespace eng::ui {

namespace {
// Bumped whenever a RectTransform comes or goes, so cached parent lookups refresh.
uint64_t g_rectGeneration = 1;
}  // namespace

RectTransform* RectTransform::Of(GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
  auto* rt = obj->AddComponent<RectTransform>();
  // Inactive ones too: the first layout fixes where anchoredPosition counts from.
  rt->MarkLayoutDirty();
  return rt;
}

void RectTransform::MarkLayoutDirty() {
  Mark(kAllDirty);
}

void RectTransform::Mark(uint8_t bits) {
  dirty_ |= bits;
  // Up to the root with no early stop: a pass may leave marks on paths it
  // does not walk (below a plain object), so a set mark proves nothing above.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject().GetComponent<RectTransform>()) r->childDirty_ |= bits;
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* obj = GameObject::Create(std::move(name), parent);
  // A fresh element sits on its anchors, whatever the parent's pivot.
  RectTransform::Of(obj)->SetAnchoredPosition(glm::vec2(0));
  return obj;
}

// Counted at construction, not Awake: inactive objects get RectTransforms too.
RectTransform::RectTransform() {
  ++g_rectGeneration;
}
RectTransform::~RectTransform() {
  ++g_rectGeneration;
}

RectTransform* RectTransform::parentRect() const {
  // gameObject().transform() inlines; the layout pass asks this for every rect.
  Transform* p = gameObject().transform().parent();
  if (p != parentSeen_ || parentGen_ != g_rectGeneration) {
    parentSeen_ = p;
    parentGen_ = g_rectGeneration;
    parentCache_ = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  }
  return parentCache_;
}

Canvas* RectTransform::canvas() const {
  // Asked for every rect of every query: walk the parents only to check they
  // are the ones the canvas was found through, and search again when not.
  if (canvasGen_ == CanvasGeneration()) {
    const Transform* t = &transform();
    size_t i = 0;
    while (t && i < canvasChain_.size() && t == canvasChain_[i]) t = t->parent(), ++i;
    if (i == canvasChain_.size() && (canvas_ || !t)) return canvas_;
  }
  canvasChain_.clear();
  canvas_ = nullptr;
  for (Transform* t = &transform(); t && !canvas_; t = t->parent()) {
    canvasChain_.push_back(t);
    canvas_ = t->gameObject().GetComponent<Canvas>();
  }
  canvasGen_ = CanvasGeneration();
  return canvas_;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  const std::vector<Transform*>& children = gameObject().transform().children();
  if (childGen_ == g_rectGeneration && childSeen_.size() == children.size()) {
    size_t i = 0;
    while (i < children.size() && children[i] == childSeen_[i]) ++i;
    if (i == children.size()) return childRects_;
  }
  // assign() reuses the capacity, so a settled tree costs no allocation here.
  childSeen_.assign(children.begin(), children.end());
  childRects_.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i)
    childRects_[i] = children[i]->gameObject().GetComponent<RectTransform>();
  childGen_ = g_rectGeneration;
  return childRects_;
}

const RectTransform::Parts& RectTransform::parts() const {
  // Components are only ever added (they go with their object), so the count tells.
  const auto& comps = gameObject().components();
  if (parts_.components == comps.size()) return parts_;
  parts_.components = comps.size();
  parts_.group = nullptr;
  parts_.mask = nullptr;
  parts_.otherRects = false;
  parts_.graphics.clear();
  for (auto& c : comps) {
    Component* comp = c.get();
    if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && !parts_.group) parts_.group = g;
    if (auto* m = dynamic_cast<RectMask2D*>(comp); m && !parts_.mask) parts_.mask = m;
    if (auto* r = dynamic_cast<RectTransform*>(comp); r && r != this) parts_.otherRects = true;
    if (auto* gr = dynamic_cast<Graphic*>(comp)) parts_.graphics.push_back(gr);
  }
  return parts_;
}

glm::vec2 RectTransform::SizeWithin(glm::vec2 parentSize) const {
  if (drivingCanvas_) return drivingCanvas_->screenUnits();
  return sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
}

glm::vec2 RectTransform::size() const {
  if (drivingCanvas_) return drivingCanvas_->screenUnits();
  RectTransform* p = parentRect();
  return SizeWithin(p ? p->size() : glm::vec2(0));
}

Rect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::AnchorReference(const RectTransform* p, glm::vec2 ps) const {
  if (!p) return glm::vec2(0);
  glm::vec2 parentMin = -p->pivot_ * ps;
  return parentMin + glm::mix(anchorMin_, anchorMax_, pivot_) * ps;
}

void RectTransform::WriteLocal(glm::vec2 local) {
  Transform& t = transform();
  t.SetLocalPosition({local.x, local.y, t.localPosition().z});
  lastLocal_ = local;
}

void RectTransform::Sync() {
  if (drivingCanvas_) {
    drivingCanvas_->Place();
    synced_ = false;  // re-based if the canvas stops driving it
    return;
  }
  RectTransform* p = parentRect();
  SyncUnder(p, p ? p->size() : glm::vec2(0));
}

void RectTransform::SyncUnder(const RectTransform* p, glm::vec2 parentSize) {
  if (drivingCanvas_) {
    drivingCanvas_->Place();
    synced_ = false;  // re-based if the canvas stops driving it
    return;
  }
  Transform& t = gameObject().transform();
  glm::vec2 local(t.localPosition());
  glm::vec2 ref = AnchorReference(p, parentSize);
  if (!synced_) {
    // First look: the current placement defines anchoredPosition.
    synced_ = true;
  } else if (t.parent() != lastParent_) {
    // Reparented. An unchanged localPosition means the caller kept local
    // values, so anchoredPosition is kept; otherwise the world position was
    // kept and anchoredPosition follows from it.
    if (local == lastLocal_) {
      local = ref + (local - lastRef_);
      WriteLocal(local);
    }
  } else if (ref != lastRef_) {
    local += ref - lastRef_;
    WriteLocal(local);
  }
  lastParent_ = t.parent();
  lastRef_ = ref;
  lastLocal_ = local;
}

void RectTransform::SyncChain() {
  // Root first, so every ancestor's Transform is right before ours.
  RectTransform* chain[64];
  int n = 0;
  for (RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  // A screen canvas at the top is sized from the screen before anything below it.
  if (auto* c = chain[n - 1]->gameObject().GetComponent<Canvas>()) c->Place();
  chain[n - 1]->Sync();
  // Sizes top-down: each one is its parent's, which was just worked out.
  glm::vec2 size = chain[n - 1]->size();
  for (int i = n - 2; i >= 0; --i) {
    chain[i]->SyncUnder(chain[i + 1], size);
    size = chain[i]->SizeWithin(size);
  }
}

void RectTransform::SyncSubtree() {
  RectTransform* p = parentRect();
  SyncTree(p, p ? p->size() : glm::vec2(0));
}

void RectTransform::SyncTree(const RectTransform* p, glm::vec2 parentSize) {
  dirty_ &= ~kSync;
  childDirty_ &= ~kSync;
  SyncUnder(p, parentSize);
  const glm::vec2 own = SizeWithin(parentSize);
  const std::vector<RectTransform*>& kids = childRects();
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* rt = kids[i];
    if (!rt) continue;
    // A child's parent rect is the first one on this object: this one, but for a duplicate.
    if (rt->parentRect() == this)
      rt->SyncTree(this, own);
    else
      rt->SyncSubtree();
  }
}

glm::vec2 RectTransform::anchoredPosition() {
  SyncChain();
  return lastLocal_ - lastRef_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  SyncChain();
  if (drivingCanvas_) return;
  WriteLocal(lastRef_ + v);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  SyncChain();
  anchorMin_ = min;
  anchorMax_ = max;
  SyncSubtree();
  Mark(kNote);  // synced just now; the size check is left
}

void RectTransform::SetPivot(glm::vec2 v) {
  SyncChain();
  pivot_ = v;
  SyncSubtree();
  Mark(kNote);  // synced just now; the size check is left
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  SyncChain();
  sizeDelta_ = v;
  SyncSubtree();
  Mark(kNote);  // synced just now; the size check is left
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  RectTransform* p = parentRect();
  float parentSize = p ? p->size()[i] : 0.f;
  glm::vec2 sd = sizeDelta_;
  sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::Stretch(glm::vec4 insets) {
  SyncChain();
  anchorMin_ = glm::vec2(0);
  anchorMax_ = glm::vec2(1);
  pivot_ = glm::vec2(0.5f);
  // left, bottom, right, top
  sizeDelta_ = {-(insets.x + insets.z), -(insets.y + insets.w)};
  SyncSubtree();
  Mark(kNote);  // synced just now; the size check is left
  WriteLocal(lastRef_ + glm::vec2((insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f));
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) {
  SyncChain();
  Rect r = rect();
  glm::mat4 m = transform().localToWorldMatrix();
  const glm::vec2 pts[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(pts[i], 0, 1));
}

}  // namespace eng::ui
