// SceneFaded: the wait for the settings, the scene load and the fade.
#include "game/ui/scene_faded.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/ui/canvas_group.h"
#include "game/progress/remote_config.h"

SceneFaded* SceneFaded::instance = nullptr;

void SceneFaded::Awake() {
  instance = this;
}

void SceneFaded::Start() {
  sceneLoadedSubscription_ = eng::Engine::current().scenes().sceneLoaded.Subscribe(
      [this, alive = eng::OwnerOf(*this)](const std::string& scene) {
        if (*alive) OnSceneLoaded(scene);
      });
  eng::StartRoutine(this, Loading(kPlayScene));
}

void SceneFaded::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (sceneLoadedSubscription_ && eng::Engine::exists())
    eng::Engine::current().scenes().sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
  sceneLoadedSubscription_ = 0;
}

eng::Routine SceneFaded::Loading(std::string scene) {
  ShowOverlay();
  // No time limit here: the settings load always ends (its fetch has a timeout).
  while (!RemoteConfig::instance || !RemoteConfig::instance->IsLoaded()) co_await eng::next_frame();
  eng::LogInfo("loading", "settings ready; loading {}", scene);
  if (!eng::Engine::current().scenes().LoadAsync(scene))
    eng::LogError("loading", "no scene named '{}'", scene);
}

void SceneFaded::OnSceneLoaded(const std::string& /*scene*/) {
  if (fade_) eng::StopRoutine(fade_);
  fade_ = eng::StartRoutine(this, FadeIn());
}

eng::Routine SceneFaded::FadeIn() {
  // The title is read before anything of the play scene shows through.
  const auto& time = eng::Engine::current().time();
  while (time.unscaledTime - shownAt_ < kTitleSeconds) co_await eng::next_frame();
  float t = 0;
  const float duration = kFadeSeconds;
  // The play scene shows through from here: a press lands on it, its
  // buttons included, as the tutorial and the field already read it.
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  do {
    // Real frame time: a paused game still uncovers the screen.
    t += eng::Engine::current().time().unscaledDeltaTime;
    if (canvasGroup) canvasGroup->alpha = fadeCurve.Evaluate(t / duration);
    co_await eng::next_frame();
  } while (t < duration);
  if (canvasGroup) canvasGroup->alpha = 0;
  HideOverlay();
  fade_ = 0;
}

void SceneFaded::ShowOverlay() {
  shownAt_ = eng::Engine::current().time().unscaledTime;
  if (loadingUI) loadingUI->SetActive(true);
  if (canvasGroup) {
    canvasGroup->alpha = 1;
    canvasGroup->blocksRaycasts = true;
  }
}

void SceneFaded::HideOverlay() {
  if (loadingUI) loadingUI->SetActive(false);
}

bool SceneFaded::Covering() const {
  return loadingUI && loadingUI->activeInHierarchy();
}
