// Glide and shake of a released unit's model.
#include "game/battle/drop_glide.h"

#include <cassert>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "game/battle/battle_obj.h"
#include "game/progress/global_config.h"

void DropGlide::Play(BattleObj* unit, const glm::vec3& from, bool refused) {
  if (!unit) return;
  auto* glide = unit->gameObject().GetComponent<DropGlide>();
  if (!glide || !glide->model) return;
  const eng::Transform& t = unit->transform();
  // The release point becomes an offset from the unit's present place, so the unit must already
  // stand on its slot.
  glm::vec3 local = glm::vec3(t.worldToLocalMatrix() * glm::vec4(from, 1.f));
  glide->offset_ = local;
  glide->t_ = 0;
  glide->refused_ = refused;
  // Moves the model at once, so it isn't drawn on the slot before the first LateUpdate.
  glide->model->SetLocalPosition(local);
  glide->moved_ = true;
  assert(GlobalConfig::instance && "units are dragged only where the player store is");
  if (refused && glide->backSound && unit->audioSource && GlobalConfig::instance->isTurnOnSound)
    unit->audioSource->PlayOneShot(glide->backSound, 0.7f);
}

void DropGlide::OnEnable() {
  // A pooled unit comes back without a glide cut short when it left.
  if (model && moved_) model->SetLocalPosition(glm::vec3(0));
  moved_ = false;
  // A time far past the end makes running() false, so an old glide can't resume.
  t_ = 1e9f;
}

void DropGlide::LateUpdate() {
  if (!model || !running()) return;
  t_ += eng::Engine::current().time().deltaTime;
  float k = std::min(t_ / seconds, 1.f);
  // Halfway through, k is 0.5, the ease gives 0.875 and an eighth of the offset remains.
  glm::vec3 p = offset_ * (1.f - eng::Evaluate(eng::Ease::OutCubic, k));
  if (refused_ && t_ > seconds) {
    // A quick "no": side to side, dying out.
    float s = std::min((t_ - seconds) / shakeSeconds, 1.f);
    // Three full swings; at s = 0.25 the sine is -1 and the default width gives -0.0675.
    p.x += shakeWidth * std::sin(s * 6.f * 3.14159f) * (1.f - s);
  }
  if (!running()) {
    // The last frame lands exactly on the rest place, even when a long frame overshoots the end.
    p = glm::vec3(0);
    moved_ = false;
  }
  model->SetLocalPosition(p);
}
