// UI phase hooks: layout, pointer handling (presses, clicks, scroll drags),
// animations, scroll inertia and button tints.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/internal/ui_hit.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/simple_animation.h"
#include "engine/ui/view_cover.h"

namespace eng::ui {

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
  UiSystem& s = Engine::current().Service<UiSystem>();
  s.EnsureHooks();
  return s;
}

void UiSystem::EnsureHooks() {
  if (hooked_) return;
  hooked_ = true;
  // Reading the pointer first makes the input module register its Input-phase
  // hook before ours, so we see this frame's pointer state.
  (void)Input::position();
  Engine& e = Engine::current();
  inputHook_ = e.AddSystem(Phase::Input, [this] { InputPhase(); });
  lateHook_ = e.AddSystem(Phase::Late, [this] { LatePhase(); });
}

float UiSystem::dragThreshold() const {
  // 8 density-independent units (dpi x 0.05), by the one density rule.
  const float byDensity = Application::density() * 8.f;
  return std::max(settings.dragThresholdPixels, byDensity);
}

void UiSystem::NoteSize(RectTransform* rt, glm::vec2 size) {
  rt->dirty_ &= ~RectTransform::kNote;
  rt->childDirty_ &= ~RectTransform::kNote;
  if (rt->lastSize_.x >= 0 && size != rt->lastSize_) changed_.push_back(rt);
  rt->lastSize_ = size;
}

// Every RectTransform of an active subtree, in the order
// GetComponentsInChildren gives, with sizes handed down instead of looked up.
void UiSystem::NoteSizes(RectTransform* rt, glm::vec2 size) {
  GameObject& obj = rt->gameObject();
  if (!obj.activeInHierarchy()) return;
  if (rt->parts().otherRects) return NoteSizesSlow(obj);
  NoteSize(rt, size);
  const std::vector<RectTransform*>& kids = rt->childRects();
  const std::vector<Transform*>& children = obj.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* crt = kids[i];
    if (crt && crt->parentRect() == rt)
      NoteSizes(crt, crt->SizeWithin(size));
    else
      NoteSizesSlow(children[i]->gameObject());
  }
}

void UiSystem::NoteSizesSlow(GameObject& obj) {
  rects_.clear();
  obj.GetComponentsInChildren<RectTransform>(rects_);
  for (RectTransform* rt : rects_) NoteSize(rt, rt->size());
}

// Lays out the marked parts of `rt`'s subtree: a marked element with all of
// its subtree, else only the children on the way to marked ones.
void UiSystem::LayoutMarked(RectTransform* rt, const RectTransform* p, glm::vec2 parentSize,
                            uint8_t bits) {
  const uint8_t whole = rt->dirty_ & bits;
  if (whole & RectTransform::kSync) rt->SyncTree(p, parentSize);
  if (whole & RectTransform::kNote) NoteSizes(rt, rt->SizeWithin(parentSize));
  rt->dirty_ &= ~whole;
  const uint8_t below = rt->childDirty_ & bits & ~whole;
  if (!below) return;
  rt->childDirty_ &= ~below;
  GameObject& obj = rt->gameObject();
  // Sizes are noted on active objects only; activation marks them again.
  const uint8_t walk = obj.activeInHierarchy() ? below : below & RectTransform::kSync;
  if (!walk) return;
  const glm::vec2 own = rt->SizeWithin(parentSize);
  const std::vector<RectTransform*>& kids = rt->childRects();
  const std::vector<Transform*>& children = obj.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* crt = kids[i];
    if (crt && crt->parentRect() == rt) {
      LayoutMarked(crt, rt, own, walk);
      continue;
    }
    // Below a plain object or a second rect: as the full pass treats them.
    if (crt && (walk & RectTransform::kSync)) crt->SyncSubtree();
    if (walk & RectTransform::kNote) NoteSizesSlow(children[i]->gameObject());
  }
}

void UiSystem::LayoutAll(bool raiseEvents) {
  // Copy: a dimension handler may create or remove canvases.
  layoutCanvases_.assign(canvases_.begin(), canvases_.end());
  changed_.clear();
  const uint8_t bits = raiseEvents ? RectTransform::kAllDirty : RectTransform::kSync;
  for (Canvas* c : layoutCanvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    c->Place();  // marks the canvas when the screen it covers changed
    RectTransform* root = c->rectTransform();
    if (!root) continue;
    const RectTransform* p = root->parentRect();
    LayoutMarked(root, p, p ? p->size() : glm::vec2(0), bits);
  }
  if (changed_.empty()) return;
  std::vector<Ref<RectTransform>> refs(changed_.begin(), changed_.end());
  for (auto& r : refs)
    if (r) r->dimensionsChanged.Raise();
}

void UiSystem::ResetPress() {
  if (Button* b = pressButton_.get()) b->SetPressedVisual(false);
  pressActive_ = false;
  dragging_ = false;
  pressButton_ = nullptr;
  pressScroll_ = nullptr;
}

void UiSystem::LayoutForHits() {
  if (laidOutForHits_) return;
  LayoutAll(false);
  laidOutForHits_ = true;
}

bool UiSystem::pointerOverUI() {
  if (!overUIKnown_) {
    LayoutForHits();
    overUI_ = HitTestLaidOut(Input::position(), scratch_) != nullptr;
    overUIKnown_ = true;
  }
  return overUI_;
}

void UiSystem::InputPhase() {
  // The late phase lays everything out for the frame; here only a hit test
  // needs the layout, so a frame without a pointer in use lays out once.
  laidOutForHits_ = false;
  const glm::vec2 pos = Input::position();
  // The UI sees the pointer as fed: a layer that captures it from the game
  // has its own controls here.
  const bool down = Input::RawButtonDown();
  const bool held = Input::RawButton();
  const bool up = Input::RawButtonUp();

  // Only a pointer in use needs the hit now; the layout pass just ran.
  Graphic* hit = nullptr;
  overUIKnown_ = false;
  if (down || held || up || pressActive_) {
    LayoutForHits();
    hit = HitTestLaidOut(pos, scratch_);
    overUI_ = hit != nullptr;
    overUIKnown_ = true;
  }

  if (down) {
    if (HandlerOf<ViewCover>(hit)) Input::TakePress();
    ResetPress();
    pressActive_ = true;
    pressPos_ = pos;
    Button* b = HandlerOf<Button>(hit);
    pressButton_ = (b && b->IsInteractable()) ? b : nullptr;
    ScrollRect* s = HandlerOf<ScrollRect>(hit);
    pressScroll_ = (s && ScrollAccepts(s)) ? s : nullptr;
  }
  if (pressActive_ && (held || up)) {
    if (!dragging_ && pressScroll_ && glm::length(pos - pressPos_) > dragThreshold()) {
      // The press becomes a drag of the scroll view: no click any more.
      dragging_ = true;
      if (Button* b = pressButton_.get()) b->SetPressedVisual(false);
      pressButton_ = nullptr;
      pressScroll_->OnBeginDrag(pressPos_);
    }
    if (dragging_ && pressScroll_) pressScroll_->OnDrag(pos);
    if (Button* b = pressButton_.get()) b->SetPressedVisual(HandlerOf<Button>(hit) == b);
  }
  if (pressActive_ && up) {
    Ref<Button> clicked = pressButton_;
    if (dragging_ && pressScroll_) pressScroll_->OnEndDrag();
    bool over = clicked && HandlerOf<Button>(hit) == clicked.get();
    ResetPress();
    if (over && clicked->IsInteractable()) {
      LogDebug("ui", "click '{}'", clicked->gameObject().name());
      clicked->onClick.Raise();
    }
  } else if (pressActive_ && !held && !down) {
    // The pointer went away without an up we saw (e.g. focus lost).
    if (dragging_ && pressScroll_) pressScroll_->OnEndDrag();
    ResetPress();
  }
}

void UiSystem::LatePhase() {
  TimeState& t = Engine::current().time();
  uint64_t frame = t.frameCount;
  // Ref copies: a finished clip's handler or a scroll event may destroy objects.
  lateAnims_.assign(anims_.begin(), anims_.end());
  for (auto& a : lateAnims_)
    if (a) a->Advance(a->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime, frame);
  lateScrolls_.assign(scrolls_.begin(), scrolls_.end());
  for (auto& s : lateScrolls_)
    if (s) s->Tick(t.unscaledDeltaTime);
  lateAnims_.clear();
  lateScrolls_.clear();
  LayoutAll(true);
  for (Button* b : buttons_) b->RefreshTint();
}

}  // namespace eng::ui
