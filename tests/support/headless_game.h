// A headless game for benchmarks: quiet log, in-memory preferences, null
// audio, analytics kept in memory, a seeded engine with every scene
// registered. Torn down in the reverse order.
#pragma once
#include <memory>

#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "platform/desktop/analytics_desktop.h"

namespace test_support {

class HeadlessGame {
 public:
  HeadlessGame() {
    eng::Log::SetQuiet(true);
    eng::Application::SetHeadless(true);
    eng::Application::SetScreen(1080, 1920);
    eng::Audio::Start(nullptr);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    eng::Prefs::Get().SetInt("tutorial_step", 3);         // past the guided levels
    eng::Prefs::Get().SetInt("is_cache_irc_consent", 1);  // no consent prompt
    platform::Analytics::Install(std::make_unique<platform::DesktopAnalytics>(""));
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(42);
    content::RegisterScenes();
  }
  ~HeadlessGame() {
    engine_.reset();
    platform::Analytics::Install(nullptr);
    eng::Prefs::Install(nullptr);
    eng::Audio::Stop();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  eng::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace test_support
