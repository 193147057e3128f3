// Counter-scaled, fading popup backdrop.
#include "game/ui/backdrop_fade.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace content {

// Gives back a count still held, or AnyShown() would stay true after the backdrop is gone.
BackdropFade::~BackdropFade() {
  if (counted_) --shown_;
}

void BackdropFade::OnEnable() {
  // No ordinary popup scale equals -1, so the next LateUpdate applies everything afresh.
  applied_ = -1;
  if (!counted_) ++shown_;
  counted_ = true;
}

void BackdropFade::OnDisable() {
  if (counted_) --shown_;
  counted_ = false;
}

void BackdropFade::LateUpdate() {
  eng::Transform* popup = transform().parent();
  if (!popup || !image) return;
  auto* popupRect = eng::ui::RectOf(&popup->gameObject());
  auto* rect = eng::ui::RectOf(&gameObject());
  const float s = popup->localScale().x;
  const glm::vec2 at = popupRect ? popupRect->anchoredPosition() : glm::vec2(0);
  if (s == applied_ && at == appliedAt_) return;
  applied_ = s;
  appliedAt_ = at;
  // Undo the popup's scale and flight on the backdrop; at nothing it is
  // simply clear.
  const float keep = s > 0.02f ? 1.f / s : 50.f;
  transform().SetLocalScale(glm::vec3(keep, keep, 1.f));
  // With the popup at scale 0.5 and (0, 100), keep is 2 and the offset (0, -200); the parent
  // halves that to -100, cancelling the flight.
  if (rect) rect->SetAnchoredPosition(-at * keep);
  image->color.a = alpha * std::clamp(s, 0.f, 1.f);
}

void FadeBackdropWithPopup(eng::ui::Image* dim) {
  if (!dim) return;
  auto* fade = dim->gameObject().AddComponent<BackdropFade>();
  fade->image = dim;
  // The image's present alpha becomes the fully open darkness, so its colour must be set before
  // this call.
  fade->alpha = dim->color.a;
}

}  // namespace content
