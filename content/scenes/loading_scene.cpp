// The loading scene. Objects register as they are created, in this order:
// FirebaseSDK and RemoteConfig keep the first instance; the overlay
// (SceneFaded) waits for the settings and opens the play scene; the
// player-state store is registered before the settings load can end, since
// what runs when it ends reads the store.
#include "content/scenes/loading_scene.h"

#include "content/hud/hud_widgets.h"
#include "content/scenes/config_objects.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "engine/ui/view_cover.h"
#include "game/ui/dont_destroy_onload.h"
#include "game/ui/safe_area.h"
#include "game/ui/scene_faded.h"

namespace content {

using namespace hud;

namespace {

constexpr glm::vec4 kSky{0.13f, 0.2f, 0.47f, 1};
constexpr glm::vec4 kHill{0.2f, 0.55f, 0.3f, 1};
constexpr glm::vec4 kHillFar{0.16f, 0.44f, 0.36f, 1};

// Ease out: full cover at the start, gone at the end, no overshoot.
eng::AnimationCurve FadeCurve() {
  eng::AnimationCurve c;
  c.AddKey(0.f, 1.f, 0.f, 0.f);
  c.AddKey(1.f, 0.f, 0.f, 0.f);
  return c;
}

// Two hills along the bottom of the sky.
void BuildBackdrop(eng::GameObject* ui) {
  auto* sky = ui->AddComponent<eng::ui::Image>();
  sky->color = kSky;  // also takes the pointer until the fade uncovers the play scene
  auto* far = Node(ui, "hillFar", {{0.15f, 0}, {0, -260}, {1500, 900}});
  auto* farImg = far->AddComponent<eng::ui::Image>();
  farImg->sprite = eng::ui::Sprite::MakeCircle();
  farImg->color = kHillFar;
  farImg->raycastTarget = false;
  auto* near = Node(ui, "hillNear", {{0.85f, 0}, {0, -330}, {1700, 900}});
  auto* nearImg = near->AddComponent<eng::ui::Image>();
  nearImg->sprite = eng::ui::Sprite::MakeCircle();
  nearImg->color = kHill;
  nearImg->raycastTarget = false;
}

// The game's title with a dinosaur facing a warrior's sword, placed by
// fractions of the height so short and tall screens both fit them.
void BuildTitle(eng::GameObject* safe) {
  auto* title = Node(safe, "title", {{0.5f, 0.71f}, {0, 0}, {1000, 560}});
  Label(title, "titleFuse", "FUSE", 200, {{0.5f, 0.5f}, {0, 170}, {900, 220}}, kGold, 12);
  Label(title, "titleAnd", "&", 110, {{0.5f, 0.5f}, {0, 25}, {200, 130}}, kWhite, 9);
  Label(title, "titleClash", "CLASH", 200, {{0.5f, 0.5f}, {0, -130}, {1000, 220}}, kOrange, 12);
  auto badge = [&](const char* name, const char* icon, float x, glm::vec4 color) {
    auto* b = Panel(safe, name, {{0.5f, 0.44f}, {x, 0}, {300, 300}}, color, 150, 10);
    b->raycastTarget = false;
    Icon(&b->gameObject(), "icon", icon, {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    return &b->gameObject();
  };
  auto* dino = badge("badgeDino", "dino", -200, kGreen);
  auto* sword = badge("badgeSword", "sword", 200, kRed);
  Pulse(dino, 1.06f, 1.2f, true);
  Pulse(sword, 1.06f, 1.2f, true);
}

// An endless bar: a gold block sweeping through a clipped track, and a
// pulsing "LOADING" caption above it.
void BuildProgress(eng::GameObject* safe) {
  auto* caption = Label(safe, "loadingText", "LOADING", 56, {{0.5f, 0}, {0, 360}, {600, 80}});
  Pulse(&caption->gameObject(), 1.08f, 0.9f, true);
  auto* track = Panel(safe, "progressTrack", {{0.5f, 0}, {0, 270}, {660, 64}}, kNavy, 32, 5);
  track->raycastTarget = false;
  auto* mask = Node(&track->gameObject(), "mask", {{0.5f, 0.5f}, {0, 0}, {640, 44}});
  mask->AddComponent<eng::ui::RectMask2D>();
  auto* block = Panel(mask, "sweep", {{0.5f, 0.5f}, {-440, 0}, {220, 44}}, kGold, 22);
  block->raycastTarget = false;
  auto* anim = mask->AddComponent<eng::ui::SimpleAnimation>();
  eng::ui::AnimationClip clip;
  clip.name = "sweep";
  clip.loop = true;
  eng::ui::AnimationTrack tr;
  tr.path = "sweep";
  tr.property = eng::ui::AnimatedProperty::AnchoredPosition;
  tr.keys = {{0, glm::vec3(-440, 0, 0)}, {1.3f, glm::vec3(440, 0, 0)}};
  clip.tracks.push_back(tr);
  anim->AddClip(clip);
  anim->useUnscaledTime = true;
  anim->playAutomatically = true;
}

void BuildOverlay() {
  auto* root = eng::ui::CreateUIObject("SceneFaded");
  root->SetActive(false);  // wakes with its references set
  root->AddComponent<DontDestroyOnload>();
  auto* canvas = root->AddComponent<eng::ui::Canvas>();
  canvas->sortingOrder = 100;  // above every scene's interface
  root->AddComponent<eng::ui::CanvasScaler>()->SetMatchWidthOrHeight(0);
  auto* faded = root->AddComponent<SceneFaded>();

  auto* ui = FullNode(root, "loadingUI");
  faded->loadingUI = ui;
  faded->canvasGroup = ui->AddComponent<eng::ui::CanvasGroup>();
  ui->AddComponent<eng::ui::ViewCover>();  // a press on the whole title is the title's
  faded->fadeCurve = FadeCurve();
  BuildBackdrop(ui);
  auto* safe = FullNode(ui, "safeArea");
  safe->AddComponent<SafeArea>();
  BuildTitle(safe);
  BuildProgress(safe);
  root->SetActive(true);
}

}  // namespace

void BuildLoadingScene() {
  CreateFirebaseSDK();
  CreateRemoteConfig();
  BuildOverlay();
  CreateGlobalConfig(true);
  eng::LogInfo("loading", "scene built");
}

}  // namespace content
