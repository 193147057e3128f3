// The scene "AdTesting": four buttons and a status label over a plain
// backdrop, with the settings and player store the facade's start needs.
#include "content/scenes/ad_testing_scene.h"

#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "content/scenes/config_objects.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ad_testing.h"
#include "platform/ad_views.h"

namespace content {

namespace {

using namespace hud;

// Places a wide button y units above the canvas centre, or below it when y is negative, with its
// label as a child.
void Button(eng::GameObject* parent, const char* name, const char* label, float y, glm::vec4 color,
            std::function<void()> onClick) {
  auto* b = BigButton(parent, name, {{0.5f, 0.5f}, {0, y}, {700, 150}}, color, std::move(onClick));
  Label(b, "label", label, 64, {{0.5f, 0.5f}, {0, 4}, {660, 120}});
}

}  // namespace

// Creates the settings and the player store only when none exist, so the scene works both on its
// own and after another scene that left them alive.
void BuildAdTestingScene() {
  if (!RemoteConfig::instance) CreateRemoteConfig();
  // Ends the settings load at once with false instead of waiting for it, so what follows finds the
  // settings already marked as finished. Settings that are already loaded are left alone.
  if (RemoteConfig::instance && !RemoteConfig::instance->IsLoaded())
    RemoteConfig::instance->EndLoad(false);
  // Not kept alive: a store made for this scene goes away with it.
  if (!GlobalConfig::instance) CreateGlobalConfig(false);

  auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  cam->tagMain = true;
  cam->backgroundColor = {0.16f, 0.19f, 0.3f, 1};

  auto* canvasObj = eng::ui::CreateUIObject("AdTestingCanvas");
  canvasObj->AddComponent<eng::ui::Canvas>();
  canvasObj->AddComponent<eng::ui::CanvasScaler>()->SetScreenMatchMode(
      eng::ui::CanvasScaler::ScreenMatchMode::Expand);
  auto* root = FullNode(canvasObj, "AdTesting");
  auto* testing = root->AddComponent<AdTesting>();
  Label(root, "title", "AD TESTING", 96, {{0.5f, 1}, {0, -200}, {1000, 140}}, kGold, 6);
  auto* status =
      Panel(root, "statusPanel", {{0.5f, 1}, {0, -380}, {800, 130}}, kNavy, 30, 5, kWhite);
  // The panel is just a background for the status text and lets presses through.
  status->raycastTarget = false;
  testing->text = Label(&status->gameObject(), "text", "Ready", 60,
                        {{0.5f, 0.5f}, {0, 0}, {760, 110}}, kWhite, 4);
  // The four buttons step down by 200 units and are 150 high, which leaves gaps of 50. The lambdas
  // may hold the raw pointer because the buttons live under the object that carries the component.
  Button(root, "btnShowBanner", "Show Banner", 260, kGreen, [testing] { testing->ShowBanner(); });
  Button(root, "btnHideBanner", "Hide Banner", 60, kGrey, [testing] { testing->HideBanner(); });
  Button(root, "btnShowInter", "Show Inter", -140, kBlue, [testing] { testing->ShowInter(); });
  Button(root, "btnShowReward", "Show Reward", -340, kPurple, [testing] { testing->ShowReward(); });

  BuildConsentPrompt();
  platform::EnsureAdOverlay();
  eng::LogInfo("ad-testing", "scene built");
}

}  // namespace content
