// Unit model layouts as plain data: named parts with their own pivot (so
// procedural clips can pose them), each drawn as a few coloured primitives.
// The dinosaur and warrior builders fill these per level; unit_models turns
// them into scene objects.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/shape_mesh.h"

namespace content {

// Primitives a part is made of: the engine's coloured shapes.
using eng::BuildShapesMesh;
using eng::ModelShape;
using eng::ShapeKind;
using eng::ShapeMesh;

// Slots the clips pose; every part names one (Deco parts are never posed).
enum class RigSlot { Body, Head, Jaw, Tail, TailTip, LegL, LegR, ArmL, ArmR, Weapon, Deco, Count };

struct ModelPart {
  std::string name;
  RigSlot slot = RigSlot::Deco;
  int parent = -1;     // index of the parent part, -1 = the rig root
  glm::vec3 pivot{0};  // local position in the parent
  glm::vec3 euler{0};  // rest rotation, degrees
  std::vector<ModelShape> shapes;
};

struct UnitModelDesc {
  std::string name;              // "DinoLv3"
  float scale = 1;               // uniform scale of the rig root
  std::vector<ModelPart> parts;  // parents come before their children
  int bodyPart = 0;              // the part whose renderer is the unit's `mesh`
  float height = 1.5f;           // unscaled: top of the model
  float radius = 0.45f;          // unscaled: collider radius
  float centerHeight = 0.8f;     // unscaled: aim point height
  // Warriors: the muzzle, on `hookPart` at `hookOffset` (unscaled).
  int hookPart = -1;
  glm::vec3 hookOffset{0};
  // Where the health bar floats (unscaled): above the head, so it never
  // hides the face or the horns.
  glm::vec3 barAnchor{0, 1.75f, 0};
};

// The side a model is dressed for: team cloth, banner and trim. Both sides
// share one part list; only colours differ.
enum class Team { Ally, Enemy };

// Banner and cloth colour of a side: blue for the player, red for the foe.
glm::vec4 TeamColor(Team team);
// The trim that goes with it.
glm::vec4 TeamTrim(Team team);

// Level colours shared by both kinds: green, teal, blue, deep blue, purple,
// magenta, orange, gold, red, crimson for levels 1..10 (clamped).
glm::vec4 LevelColor(int lv);
// A level colour as a side wears it: the player's as it is, the foe's
// darker and warmer, so a foe's teal never passes for the player's blue in a
// melee while its level still shows.
glm::vec4 SideShade(glm::vec4 levelColor, Team team);

// Called by the template builders: the layout of a unit of level `lv` (1..10,
// clamped).
UnitModelDesc DinoModelDesc(int lv, Team team = Team::Ally);
UnitModelDesc WarriorModelDesc(int lv, Team team = Team::Ally);

// Index of the first part in `slot`, or -1.
int FindPart(const UnitModelDesc& desc, RigSlot slot);

}  // namespace content
