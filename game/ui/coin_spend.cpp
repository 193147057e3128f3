// CoinSpend: pooled cost labels shown beside the coin counter.
#include "game/ui/coin_spend.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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

void CoinSpend::Play(float price) {
  if (!from || !(seconds > 0)) {
    eng::LogWarning("hud", "coin spend: no counter or time; the cost is not shown");
    return;
  }
  auto* panel = eng::ui::RectOf(&from->gameObject());
  if (!panel) {
    eng::LogWarning("hud", "coin spend: the counter has no rectangle; the cost is not shown");
    return;
  }
  panel->SyncChain();
  glm::vec3 corners[4];  // bottom-left, top-left, top-right, bottom-right
  panel->GetWorldCorners(corners);
  const float height = corners[1].y - corners[0].y;
  // The label's own point is its coin's centre: half a counter height right
  // of the counter's edge keeps the coin clear of it.
  const glm::vec3 start(corners[2].x + height * 0.5f, (corners[0].y + corners[1].y) * 0.5f,
                        corners[0].z);
  eng::GameObject* label = eng::Pool().Get(labelPool, start);
  if (!label) return;  // the pool said why
  label->transform().SetParent(&transform(), true);
  label->transform().SetLocalScale(glm::vec3(0.6f));
  if (auto* txt = label->GetComponentInChildren<eng::ui::Text>(true))
    txt->text = "-" + Util::ConvertNumber(price);
  Fade(label, 1.f);
  labels_.emplace_back(label);
  // Pops out, drifts right along the top bar and fades over the last part.
  const glm::vec3 end = start + glm::vec3(height * 0.8f, 0.f, 0.f);
  eng::Ref<CoinSpend> self(this);
  eng::Ref<eng::GameObject> ref(label);
  eng::DoScale(label, glm::vec3(0.8f), seconds * 0.25f).SetEase(eng::Ease::OutBack);
  eng::DoMove(label, end, seconds).SetEase(eng::Ease::OutQuad).OnComplete([self, ref] {
    if (self && ref) self->Land(ref.get());
  });
  eng::DoValue(label, 0.f, 1.f, seconds, [ref](float k) {
    if (!ref || k <= 0.55f) return;
    Fade(ref.get(), 1.f - (k - 0.55f) / 0.45f);
  }).SetEase(eng::Ease::Linear);
}

void CoinSpend::Land(eng::GameObject* label) {
  ui_flight::Land(labels_, label);
}

void CoinSpend::OnDisable() {
  ui_flight::ReturnAll(labels_);
}
