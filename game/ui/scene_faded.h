// SceneFaded: the loading overlay. It covers the screen while the settings
// load, then loads the play scene; the title stays whole for at least
// kTitleSeconds from its first frame, then fades out over the play scene
// along `fadeCurve`. While whole it keeps every press: the player sees
// only the title.
// Its object carries the keep-alive marker so the fade runs in the new scene.
#pragma once
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng::ui {
class CanvasGroup;
}

class SceneFaded : public eng::Component {
 public:
  static SceneFaded* instance;

  eng::GameObject* loadingUI = nullptr;
  eng::ui::CanvasGroup* canvasGroup = nullptr;
  // Overlay opacity over the normalised fade time 0..1.
  eng::AnimationCurve fadeCurve;

  static constexpr const char* kPlayScene = "GamePlay";
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kTitleSeconds = 1.f;

  void Awake() override;
  // Subscribes to scene loads and starts Loading("GamePlay").
  void Start() override;
  void OnDestroy() override;

  // Shows the overlay until the settings are loaded, then loads `scene`.
  eng::Routine Loading(std::string scene);
  // Every scene load: fade the overlay out.
  void OnSceneLoaded(const std::string& scene);
  eng::Routine FadeIn();
  void ShowOverlay();
  void HideOverlay();
  // True while the overlay is drawn over the scene (loading or fading).
  bool Covering() const;

 private:
  int sceneLoadedSubscription_ = 0;
  double shownAt_ = 0;  // real time the overlay last came up
  eng::RoutineId fade_ = 0;
};
