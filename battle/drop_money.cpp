// DropMoney: the coin label's rise and fade, then back to its pool.
#include "battle/drop_money.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

void DropMoney::OnEnable() {
  if (money) money->color.a = 1.f;
  eng::StartRoutine(this, CRise());
}

eng::Routine DropMoney::CRise() {
  // The spawner places and parents the label after the pool activates it,
  // so the start point is read one frame later.
  co_await eng::next_frame();
  // The rise is straight up in the world; worked out once in the parent's space.
  const glm::vec3 startLocal = transform().localPosition();
  const glm::vec3 topWorld = transform().position() + glm::vec3(0, riseHeight, 0);
  const eng::Transform* parent = transform().parent();
  const glm::vec3 topLocal = parent ? parent->InverseTransformPoint(topWorld) : topWorld;
  float t = 0;
  const float life = std::max(duration, 0.01f);
  while (t < life) {
    t += eng::Time().deltaTime;
    float k = std::min(t / life, 1.f);
    transform().SetLocalPosition(startLocal + (topLocal - startLocal) * k);
    // Fully visible for the first half, then fades out.
    if (money) money->color.a = k < 0.5f ? 1.f : 1.f - (k - 0.5f) * 2.f;
    co_await eng::next_frame();
  }
  eng::Pool().Return(&gameObject());
}
