// CoinSpend: pooled cost labels tweened from the coin counter to a slot.
#include "game/ui/coin_spend.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/util.h"
#include "game/ui/ui_flight.h"

namespace {

// Every picture and text of the label at `alpha`.
void Fade(eng::GameObject* label, float alpha) {
  if (auto* img = label->GetComponentInChildren<eng::ui::Image>(true)) img->color.a = alpha;
  if (auto* txt = label->GetComponentInChildren<eng::ui::Text>(true)) txt->color.a = alpha;
}

}  // namespace

void CoinSpend::Play(float price, glm::vec2 target) {
  if (!from || !(seconds > 0)) {
    eng::LogWarning("hud", "coin spend: no counter or time; the cost is not shown");
    return;
  }
  const glm::vec3 start = ui_flight::WorldOf(from);
  eng::GameObject* label = eng::Pool().Get(labelPool, start);
  if (!label) return;  // the pool said why
  label->transform().SetParent(&transform(), true);
  label->transform().SetLocalScale(glm::vec3(0.6f));
  if (auto* txt = label->GetComponentInChildren<eng::ui::Text>(true))
    txt->text = "-" + Util::ConvertNumber(price);
  Fade(label, 1.f);
  labels_.emplace_back(label);
  // Pops out beside the counter, then glides down to the slot, shrinking and
  // fading over the last part so it never hides the new unit.
  const glm::vec3 end(target, start.z);
  eng::Ref<CoinSpend> self(this);
  eng::Ref<eng::GameObject> ref(label);
  eng::DoScale(label, glm::vec3(1.f), seconds * 0.25f).SetEase(eng::Ease::OutBack);
  eng::DoMove(label, end, seconds).SetEase(eng::Ease::InOutQuad).OnComplete([self, ref] {
    if (self && ref) self->Land(ref.get());
  });
  eng::DoValue(label, 0.f, 1.f, seconds, [ref](float k) {
    if (!ref || k <= 0.55f) return;
    const float out = (k - 0.55f) / 0.45f;
    Fade(ref.get(), 1.f - out);
    ref->transform().SetLocalScale(glm::vec3(1.f - 0.4f * out));
  }).SetEase(eng::Ease::Linear);
}

void CoinSpend::Land(eng::GameObject* label) {
  ui_flight::Land(labels_, label);
}

void CoinSpend::OnDisable() {
  ui_flight::ReturnAll(labels_);
}
