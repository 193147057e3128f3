// CoinBurst: pooled coins tweened from the panel to the coin counter.
#include "game/ui/ui_result_coin_burst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "game/ui/ui_flight.h"

void CoinBurst::Play(std::function<void()> onFirstLanding) {
  onFirstLanding_ = std::move(onFirstLanding);
  if (!from || !to || count <= 0 || !(seconds > 0)) {
    eng::LogWarning("hud", "coin burst: no start, target, coins or time; nothing to show");
    Landed();
    return;
  }
  const glm::vec3 start = ui_flight::WorldOf(from);
  // Canvas units to screen pixels at this object.
  const float unit = std::abs(transform().lossyScale().x);
  // Launches spread over the first third, a quick burst out, then the flight:
  // the last coin lands at `seconds`.
  const float launches = seconds * 0.35f, burst = seconds * 0.2f, flight = seconds * 0.45f;
  eng::Ref<CoinBurst> self(this);
  for (int i = 0; i < count; ++i) {
    eng::GameObject* coin = eng::Pool().Get(coinPool, start);
    if (!coin) break;  // the pool said why
    coin->transform().SetParent(&transform(), true);
    coin->transform().SetLocalScale(glm::vec3(0));
    coins_.emplace_back(coin);
    // Golden-angle spiral: an even ring of coins without drawing on the
    // game's random numbers.
    const float angle = static_cast<float>(i) * 2.39996323f;
    const float radius = spread * unit * (0.45f + 0.55f * std::sqrt((i + 0.5f) / count));
    const glm::vec3 out = start + radius * glm::vec3(std::cos(angle), std::sin(angle), 0);
    const float delay = count > 1 ? launches * static_cast<float>(i) / (count - 1) : 0.f;
    eng::DoScale(coin, glm::vec3(1), burst).SetDelay(delay).SetEase(eng::Ease::OutBack);
    eng::Ref<eng::GameObject> ref(coin);
    eng::DoMove(coin, out, burst)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutQuad)
        .OnComplete([self, ref, flight] {
          if (!self) return;
          if (!ref || !self->to) {
            self->Landed();  // the count still follows when a coin goes missing
            return;
          }
          eng::DoMove(ref.get(), ui_flight::WorldOf(self->to), flight)
              .SetEase(eng::Ease::InQuad)
              .OnComplete([self, ref] {
                if (self && ref) self->Land(ref.get());
              });
          eng::DoScale(ref.get(), glm::vec3(0.7f), flight).SetEase(eng::Ease::InQuad);
        });
  }
  if (coins_.empty()) Landed();
}

void CoinBurst::Land(eng::GameObject* coin) {
  if (ui_flight::Land(coins_, coin)) {
    Punch();
    Landed();
  }
}

void CoinBurst::Landed() {
  if (!onFirstLanding_) return;
  auto run = std::move(onFirstLanding_);
  onFirstLanding_ = nullptr;
  run();
}

// The counter swells a little with every coin that lands.
void CoinBurst::Punch() {
  if (!to) return;
  eng::GameObject* counter = &to->gameObject();
  eng::KillTweens(counter);
  counter->transform().SetLocalScale(glm::vec3(1.15f));
  eng::DoScale(counter, glm::vec3(1), 0.12f);
}

void CoinBurst::OnDisable() {
  ui_flight::ReturnAll(coins_);
  Landed();  // hidden before a coin landed: the counter still follows
  if (to) {
    eng::KillTweens(&to->gameObject());
    to->SetLocalScale(glm::vec3(1));
  }
}
