// The demo scene: UI panel, 3D shapes, and a cube driven by Update, a routine
// and tweens.
#include "engine/examples/demo_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/examples/demo_3d.h"
#include "engine/examples/internal/demo_ui.h"

namespace content {

namespace {

constexpr float kBounceHeight = 0.5f;
constexpr float kBounceSeconds = 0.6f;

// Turns the cube every frame and bounces it every two seconds.
class DemoSpinner : public eng::Component {
 public:
  void Start() override {
    // Seeded: the same --seed gives the same speed, so dumps match.
    degreesPerSecond_ = eng::Rand().Range(60.f, 120.f);
    eng::LogInfo("demo", "cube spins at {:.2f} deg/s", degreesPerSecond_);
    base_ = transform().localPosition();
    eng::StartRoutine(this, CBounce());
  }
  void Update() override {
    angle_ += degreesPerSecond_ * eng::Time().deltaTime;
    transform().SetLocalEulerAngles({0, angle_, 0});
  }

 private:
  eng::Routine CBounce() {
    for (int n = 1;; ++n) {
      co_await eng::seconds(2.0);
      eng::GameObject* self = &gameObject();
      glm::vec3 down = base_;
      eng::DoLocalMove(self, base_ + glm::vec3(0, kBounceHeight, 0), kBounceSeconds / 2)
          .OnComplete([self, down] {
            eng::DoLocalMove(self, down, kBounceSeconds / 2).SetEase(eng::Ease::InQuad);
          });
      eng::DoScale(self, glm::vec3(1.2f), kBounceSeconds / 2).OnComplete([self] {
        eng::DoScale(self, glm::vec3(1.f), kBounceSeconds / 2);
      });
      eng::LogDebug("demo", "bounce {}", n);
    }
  }

  float degreesPerSecond_ = 90;
  float angle_ = 0;
  glm::vec3 base_{0};
};

}  // namespace

void BuildDemoScene() {
  BuildDemoUI();
  BuildDemo3D();
  eng::GameObject* cube = eng::GameObject::Create("DemoCube");
  cube->transform().SetLocalPosition({0, 1, 0});
  cube->AddComponent<DemoSpinner>();
}

}  // namespace content
