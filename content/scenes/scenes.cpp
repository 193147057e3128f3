// Scene registration: one table of scene names and their builders.
#include "content/scenes/scenes.h"

#include <functional>
#include <utility>

#include "content/hud/icons.h"
#include "content/scenes/ad_testing_scene.h"
#include "content/scenes/game_sounds.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/loading_scene.h"
#include "engine/core/engine.h"
#include "engine/examples/demo_scene.h"

namespace content {

namespace {

// Keeps one table from scene name to builder function, made on first use. RegisterScenes hands its
// entries to the current engine after the sounds and icons, and SceneNames reads the same entries,
// so the two lists cannot drift apart and a new scene needs a single row.
const std::vector<std::pair<std::string, std::function<void()>>>& Table() {
  static const std::vector<std::pair<std::string, std::function<void()>>> table = {
      {"AdTesting", BuildAdTestingScene},
      {"Demo", BuildDemoScene},
      {"GamePlay", BuildGamePlayScene},
      {kLoadingScene, BuildLoadingScene},
  };
  return table;
}

}  // namespace

void RegisterScenes() {
  RegisterSounds();
  RegisterIcons();
  auto& scenes = eng::Engine::current().scenes();
  for (auto& [name, builder] : Table()) scenes.Register(name, builder);
}

// Reads the table alone, so it needs no current engine.
std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (auto& [name, builder] : Table()) names.push_back(name);
  return names;
}

}  // namespace content
