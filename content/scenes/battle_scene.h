// The battle half of the play scene: field, camera rig, world canvas of the
// coin labels, confetti, every battle pool, and the battle controller with
// its input handler wired to them. The play scene builds its HUD between the
// two calls; battle tests and the battle benchmark make the same two calls,
// with fewer objects made up front.
#pragma once
#include <functional>
#include <string>

#include "content/scenes/field.h"

class BattleEvent;
class BattleManager;
class CamFollow;
namespace eng {
class Camera;
class ParticleSystem;
}  // namespace eng

namespace content {

struct BattleSceneOptions {
  // Objects each pool makes up front; 0 keeps the play scene's sizes. Pools
  // grow past it either way, so only start-up work changes.
  int poolSize = 0;
  // False for a unit pool name ("DinoLv3") leaves that pool out.
  std::function<bool(const std::string&)> wantUnitPool;
};

struct BattleStage {
  Field field;
  CamFollow* camFollow = nullptr;
  eng::Camera* cam = nullptr;
  eng::Transform* worldCanvas = nullptr;
  eng::ParticleSystem* confetti = nullptr;
};

struct BattleControl {
  BattleManager* manager = nullptr;
  BattleEvent* input = nullptr;
};

// Field, camera (framed for the current screen as it wakes), light, world
// canvas, confetti and the unit, projectile, coin label and effect pools.
BattleStage BuildBattleStage(const BattleSceneOptions& options = {});

// The battle controller, woken with every reference of `stage` set (its
// Start prepares the stored level), and the input handler.
BattleControl BuildBattleControl(const BattleStage& stage);

}  // namespace content
