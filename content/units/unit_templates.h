// Unit templates and their pools: "DinoLv1".."DinoLv10" (Dinosaur) and
// "CharacterLv1".."CharacterLv10" (Character), each with collider, body for
// separation, audio, aim point, health bar, model with its animator and
// event receiver, and death effect.
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/progress/game_types.h"

namespace content {

// A full grid of one level plus the unit a merge makes; pools grow beyond.
inline constexpr int kUnitPoolSize = 16;
// Gap left between two dinosaurs' bodies when one bites.
inline constexpr float kDinoBiteGap = 0.45f;
inline constexpr float kDinoRunSpeed = 4.f;

// The play scene calls this once, after the pools were cleared by the load.
// `size` > 0 makes that many units per pool up front instead; `want` false
// for a pool name leaves that pool out.
void RegisterUnitPools(int size = 0, const std::function<bool(const std::string&)>& want = {});

// One inactive unit of level `lv` (1..10, clamped), as the pools make them.
eng::GameObject* MakeDinoTemplate(int lv);
eng::GameObject* MakeCharacterTemplate(int lv);

}  // namespace content
