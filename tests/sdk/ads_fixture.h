// Fixture of the ads tests: the shipped play scene, headless, with the facade
// made by the start-up hook as the app does, on an in-memory store preset
// with a level, and the stand-in networks set as a test or demo would set
// them with --ads. Analytics and attribution events are kept in memory.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ads_manager.h"
#include "game/sdk/runner.h"
#include "platform/desktop/analytics_desktop.h"
#include "platform/desktop/stand_in_ads.h"
#include "platform/desktop/stand_in_mediation.h"
#include "tests/support/log_text.h"

class AdsTest : public ::testing::Test {
 protected:
  struct Preset {
    int lv = 2;
    float coin = 50;
    int collapBannerMode = -1;    // -1: the built-in setting
    bool consentAnswered = true;  // false: a fresh install under the consent prompt
    bool consentGiven = true;     // the stored answer when answered
    bool startPopups = true;      // false: no rating prompt or gift at the level start
    int tutorialStep = 3;         // stored tutorial progress (3: finished)
    platform::AdStandInConfig ads = {};
  };

  void SetUp() override {
    screenW_ = eng::Application::screenWidth();
    screenH_ = eng::Application::screenHeight();
    dpi_ = eng::Application::dpi();
  }
  void TearDown() override {
    engine_.reset();
    platform::Analytics::Install(nullptr);
    eng::Prefs::Install(nullptr);
    eng::Application::SetScreen(screenW_, screenH_);
    eng::Application::SetDpi(dpi_);
    eng::Log::SetCapture(false);
  }

  // Loads "GamePlay" and lets one second pass: the facade starts, ads load.
  void Load() { Load(Preset{}); }
  void Load(const Preset& p) {
    eng::Log::SetQuiet(true);
    eng::Log::SetCapture(true);
    eng::Application::SetHeadless(true);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    eng::Prefs& s = eng::Prefs::Get();
    s.SetInt(GameDefine::is_first_opened, 1);
    s.SetInt(GameDefine::tutorial_step, p.tutorialStep);
    if (p.consentAnswered) {  // answered in an earlier session
      s.SetInt(GameDefine::is_cache_irc_consent, 1);
      s.SetInt(GameDefine::irc_consent, p.consentGiven ? 1 : 0);
    }
    if (!p.startPopups) {
      s.SetInt(GameDefine::is_show_rate, 1);
      s.SetInt(GameDefine::is_show_daily_gift, 1);
    }
    s.SetFloat(GlobalConfig::kCoin, p.coin);
    s.SetInt(GlobalConfig::kLv, p.lv);
    auto journal = std::make_unique<platform::DesktopAnalytics>("");
    journal_ = journal.get();
    platform::Analytics::Install(std::move(journal));
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(7);
    platform::StandInAds::Current().SetConfig(p.ads);
    content::RegisterScenes();
    Runner::Run();
    engine_->LoadSceneNow("GamePlay");
    if (p.collapBannerMode >= 0) RemoteConfig::instance->CollapBannerMode = p.collapBannerMode;
    Seconds(1);
    ads = PersistentSingleton<AdsManager>::Existing();
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(ads->started(), p.consentAnswered);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs until no full-screen ad is on screen, then one frame more (the
  // reward decision).
  void UntilAdGone() {
    for (int i = 0; i < 60 * 30 && Stage().showing() != platform::FullScreenKind::None; ++i)
      Frames(1);
    Frames(1);
  }
  platform::StandInAds& Stage() { return platform::StandInAds::Current(); }
  // Closes what opens at a level start (rating prompt, daily gift), and
  // with them their MREC.
  void CloseStartPopups() {
    for (int guard = 0; guard < 8; ++guard) {
      eng::GameObject* close = eng::ui::FindVisible("btnClose");
      if (!close) return;
      close->GetComponent<eng::ui::Button>()->Press();
      Seconds(0.6);
    }
  }

  // Position in the journal, for the events sent from here on.
  size_t Mark() const { return journal_->events().size(); }
  // Names of the named attribution events since `from` (revenue calls left out).
  std::vector<std::string> Named(size_t from = 0) const {
    std::vector<std::string> out;
    const auto& ev = journal_->events();
    for (size_t i = from; i < ev.size(); ++i)
      if (ev[i].sink == "attribution" && ev[i].name != "ad_revenue") out.push_back(ev[i].name);
    return out;
  }
  std::vector<platform::AnalyticsEvent> Journal() const { return journal_->events(); }
  // The captured lines themselves, with their level.
  std::vector<eng::LogLine> CapturedLines() { return eng::Log::TakeCaptured(); }
  // Texts of the log lines written since the last call.
  std::vector<std::string> LogLines() {
    std::vector<std::string> out;
    for (auto& l : eng::Log::TakeCaptured()) out.push_back(l.text);
    return out;
  }
  // The same lines as stderr shows them, after their channel: "mediation: started".
  std::vector<std::string> ShownLogLines() {
    std::vector<std::string> out;
    for (auto& l : eng::Log::TakeCaptured()) out.push_back(test_support::Shown(l));
    return out;
  }

  AdsManager* ads = nullptr;

 private:
  std::unique_ptr<eng::Engine> engine_;
  platform::DesktopAnalytics* journal_ = nullptr;
  int screenW_ = 0, screenH_ = 0;
  float dpi_ = 0;
};

// The text value of `key` in an event, or "" when absent.
inline std::string TextParam(const platform::AnalyticsEvent& e, const std::string& key) {
  for (const auto& p : e.params)
    if (p.name == key)
      if (auto* s = std::get_if<std::string>(&p.value)) return *s;
  return "";
}
inline double FloatParam(const platform::AnalyticsEvent& e, const std::string& key) {
  for (const auto& p : e.params)
    if (p.name == key)
      if (auto* d = std::get_if<double>(&p.value)) return *d;
  return -1;
}
