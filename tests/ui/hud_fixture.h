// Fixture of the HUD tests: the real play scene, headless, on an in-memory
// preference store preset with a balance, a level and two prices.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_manager.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/util.h"
#include "game/sdk/ads_manager.h"
#include "game/sdk/runner.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_result.h"
#include "platform/desktop/stand_in_mediation.h"

class HudTest : public ::testing::Test {
 protected:
  struct Preset {
    float coin = 500;
    int lv = 0;
    float dinoPrice = 160, charPrice = 160;
    bool firstStart = false;  // true: the store grants the first-start coins
    int tutorialStep = 3;     // past the guided levels unless a test walks them
    bool consentAnswered = true;
    bool interstitialFill = true;  // the stand-in network has interstitials to show
    bool startPopups = true;       // false: no rating prompt or gift (nor their MREC) at the start
  };

  void TearDown() override {
    engine_.reset();
    eng::Prefs::Install(nullptr);
  }

  // Writes the preset, loads "GamePlay" and runs its first frames.
  void Load(const Preset& p) {
    eng::Log::SetQuiet(true);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    eng::Prefs& s = eng::Prefs::Get();
    if (!p.firstStart) {
      s.SetInt(GameDefine::is_first_opened, 1);
      s.SetFloat(GlobalConfig::kCoin, p.coin);
    }
    s.SetInt(GlobalConfig::kLv, p.lv);
    s.SetInt(GameDefine::tutorial_step, p.tutorialStep);
    if (p.consentAnswered) s.SetInt(GameDefine::is_cache_irc_consent, 1);
    if (!p.startPopups) {
      s.SetInt(GameDefine::is_show_rate, 1);
      s.SetInt(GameDefine::is_show_daily_gift, 1);
    }
    s.SetFloat(GlobalConfig::kDinoPrice, p.dinoPrice);
    s.SetFloat(GlobalConfig::kCharPrice, p.charPrice);
    StartGame(p);
  }
  // A new launch on the same store, as after a killed game.
  void Relaunch() {
    engine_.reset();
    StartGame({});
  }
  void StartGame(const Preset& p) {
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(11);
    engine_->wallClock().Set({2024, 3, 1, 21, 45, 10});
    if (!p.interstitialFill) {
      platform::AdStandInConfig ads;
      ads.fill.interstitial = false;
      platform::StandInAds::Current().SetConfig(ads);
    }
    content::RegisterScenes();
    Runner::Run();
    engine_->LoadSceneNow("GamePlay");
    Frames(2);
    ui = UIController::instance;
    bm = BattleManager::instance;
    gc = GlobalConfig::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(gc, nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // The full-screen ad on screen plays to its end and closes (the headless
  // viewer watches); the reward decision follows on the next frame.
  void WatchRewardedAd() {
    const int limit = static_cast<int>((platform::StandInMediation::kRewardedSeconds + 2) * 60);
    for (int i = 0;
         i < limit && platform::StandInAds::Current().showing() != platform::FullScreenKind::None;
         ++i)
      Frames(1);
    Frames(1);
  }

  static bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }
  // The windowed runner's dpi for a w x h window: the default phone (1080 x
  // 1920 at 420 dpi) scaled to fit, so the ads' density-sized views fit.
  static float WindowDpi(int w, int h) {
    return 420.f * std::min(static_cast<float>(w) / 1080.f, static_cast<float>(h) / 1920.f);
  }
  // The shown MREC in screen pixels, y up (as the UI queries measure).
  static std::optional<eng::Rect> ShownMRec() {
    auto* ads = PersistentSingleton<AdsManager>::Existing();
    std::optional<eng::Rect> r = ads ? ads->ShownMRecRect() : std::nullopt;
    if (r) r->y = static_cast<float>(eng::Application::screenHeight()) - r->y - r->height;
    return r;
  }
  static bool Overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  int Allies() const {
    int n = 0;
    for (auto* u : bm->liAllyPosObj) n += u != nullptr;
    return n;
  }

  eng::Engine& engine() { return *engine_; }

  UIController* ui = nullptr;
  BattleManager* bm = nullptr;
  GlobalConfig* gc = nullptr;

 private:
  std::unique_ptr<eng::Engine> engine_;
};
