// Fixture of the progress tests: an in-memory preference store, a fresh
// engine, and helpers that create the scene objects the way a scene does.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "tests/support/log_text.h"

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::Log::SetCapture(true);
    eng::Log::TakeCaptured();
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    engine_ = std::make_unique<eng::Engine>();
    RemoteConfigSDK::onLoaded.Clear();
  }
  void TearDown() override {
    engine_.reset();
    RemoteConfigSDK::onLoaded.Clear();
    eng::Prefs::Install(nullptr);
    eng::Log::SetCapture(false);
  }

  eng::Prefs& prefs() { return eng::Prefs::Get(); }
  eng::Engine& engine() { return *engine_; }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
  }

  RemoteConfig* MakeRemoteConfig(const std::string& name = "RemoteConfig") {
    return eng::GameObject::Create(name)->AddComponent<RemoteConfig>();
  }
  GlobalConfig* MakeGlobalConfig() {
    return eng::GameObject::Create("GlobalConfig")->AddComponent<GlobalConfig>();
  }
  // True when a captured log line contains `part` as shown ("channel: text").
  bool Logged(const std::string& part) {
    for (auto& l : eng::Log::TakeCaptured())
      if (test_support::Shown(l).find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::unique_ptr<eng::Engine> engine_;
};
