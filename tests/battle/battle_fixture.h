// The battle half of the play scene for the battle tests, built by the same
// helper as the game (field, camera, templates, pools, controller) with a few
// objects per pool, the scene's settings and the shipped card catalogue; a
// bare HUD controller with the level label only.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/progress/config_lv_design.h"
#include "tests/support/log_text.h"

class BattleEvent;
class CamFollow;
class Character;
class Dinosaur;
class GlobalConfig;
class RemoteConfig;
class UIController;
namespace eng {
class Camera;
}

namespace battle_test {

// Captures log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    eng::Log::SetCapture(true);
    eng::Log::TakeCaptured();
  }
  ~LogCapture() { eng::Log::SetCapture(false); }
  // True when a captured line contains `part` as shown ("channel: text").
  bool Has(const std::string& part) {
    for (auto& l : eng::Log::TakeCaptured()) lines.push_back(test_support::Shown(l));
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Slot anchors of the shipped field.
struct Anchors {
  static glm::vec3 Ally(int i);
  static glm::vec3 Enemy(int i);
};

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `seconds` of game time in 0.02 s frames (one fixed step each).
  void Run(float seconds);
  void Frame(float dt = 0.02f);

  // Prepares a level document holding the given levels and calls Prepare.
  void PrepareLevels(std::vector<LvData> levels);
  // Puts a unit on a slot without the spawn presentation.
  BattleObj* Spawn(const std::string& kind, int slot, ObjType side, int lv);
  // The Fight button's steps that concern the battle.
  void StartFight();

  int PoolInUse(const std::string& name) const;
  // A fixture variant may leave a template out of the pool.
  virtual bool WantPool(const std::string& name) const {
    (void)name;
    return true;
  }
  // The screen the camera frames itself for.
  virtual glm::ivec2 ScreenSize() const { return {1080, 1920}; }

  std::unique_ptr<eng::Engine> engine;
  BattleManager* bm = nullptr;
  BattleEvent* input = nullptr;
  GlobalConfig* gc = nullptr;
  RemoteConfig* rc = nullptr;
  UIController* ui = nullptr;
  eng::Camera* cam = nullptr;
  CamFollow* camFollow = nullptr;
  eng::MaterialPtr normal, outline, flash;
};

}  // namespace battle_test
