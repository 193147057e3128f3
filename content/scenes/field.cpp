// The play field: ground, arena and scenery (combined into one mesh at scene
// start), slot anchors of both sides, the pick surface, the ally grid visual
// and the slot highlight.
#include "content/scenes/field.h"

#include <cmath>
#include <random>
#include <string>

#include "content/scenes/field_layout.h"
#include "content/units/part_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_mesh.h"
#include "game/battle/mesh_combine.h"

namespace content {

namespace {

const glm::vec4 kGrass{0.3f, 0.58f, 0.2f, 1};
const glm::vec4 kGrassDark{0.26f, 0.52f, 0.17f, 1};
const glm::vec4 kSand{0.8f, 0.64f, 0.4f, 1};
const glm::vec4 kSandEdge{0.62f, 0.47f, 0.28f, 1};
const glm::vec4 kWood{0.58f, 0.38f, 0.2f, 1};
const glm::vec4 kRock{0.6f, 0.6f, 0.64f, 1};
const glm::vec4 kLeaf{0.12f, 0.42f, 0.16f, 1};
const glm::vec4 kLeafLight{0.2f, 0.55f, 0.2f, 1};
const glm::vec4 kTrunk{0.45f, 0.3f, 0.18f, 1};

// Arena half sizes: the sand the formations stand on.
constexpr float kArenaHalfX = 4.6f;
constexpr float kArenaHalfZ = 7.2f;

eng::GameObject* Piece(const std::string& name, eng::Transform* parent, glm::vec3 pos,
                       const std::vector<ModelShape>& shapes, const eng::MaterialPtr& material,
                       float yaw = 0) {
  auto* obj = eng::GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(pos);
  obj->transform().SetLocalEulerAngles({0, yaw, 0});
  obj->AddComponent<eng::MeshFilter>()->sharedMesh =
      std::make_shared<eng::Mesh>(BuildShapesMesh(shapes));
  obj->AddComponent<eng::MeshRenderer>()->sharedMaterial = material;
  return obj;
}

// Scenery's own draws in [0, 1): the arithmetic the desktop's library used,
// fixed here so every build (and its standard library) grows the same field.
float Unit(std::mt19937& rng) {
  const float u = float(rng()) / 4294967296.f;
  return u < 1.f ? u : std::nextafter(1.f, 0.f);
}

std::vector<ModelShape> Tree(std::mt19937& rng) {
  float h = 1.6f + Unit(rng) * 0.9f;
  std::vector<ModelShape> s = {
      Shape(ShapeKind::Cylinder, {0, 0.35f, 0}, {0.28f, 0.7f, 0.28f}, kTrunk)};
  for (int i = 0; i < 3; ++i) {
    float w = 1.5f - 0.35f * i;
    s.push_back(Shape(ShapeKind::Cone, {0, 0.7f + h * 0.28f * i + 0.45f, 0}, {w, h * 0.5f, w},
                      i % 2 ? kLeafLight : kLeaf));
  }
  return s;
}

std::vector<ModelShape> Bush(std::mt19937& rng) {
  std::vector<ModelShape> s;
  int n = 2 + static_cast<int>(Unit(rng) * 2.f);
  for (int i = 0; i < n; ++i) {
    float r = 0.45f + Unit(rng) * 0.3f;
    s.push_back(Shape(ShapeKind::Sphere,
                      {(Unit(rng) - 0.5f) * 0.8f, r * 0.4f, (Unit(rng) - 0.5f) * 0.6f},
                      {r, r * 0.8f, r}, i % 2 ? kLeafLight : kLeaf));
  }
  if (Unit(rng) < 0.5f)  // a few flowers
    for (int i = 0; i < 3; ++i)
      s.push_back(Shape(
          ShapeKind::Sphere, {(Unit(rng) - 0.5f) * 0.7f, 0.45f, (Unit(rng) - 0.5f) * 0.5f},
          glm::vec3(0.1f), i == 1 ? glm::vec4(1, 0.9f, 0.3f, 1) : glm::vec4(1, 0.5f, 0.7f, 1)));
  return s;
}

std::vector<ModelShape> Rock(std::mt19937& rng) {
  float r = 0.45f + Unit(rng) * 0.5f;
  glm::vec4 c = kRock * (0.85f + 0.2f * Unit(rng));
  c.a = 1;
  return {Shape(ShapeKind::Sphere, {0, r * 0.25f, 0}, {r * 1.3f, r * 0.8f, r}, c,
                {Unit(rng) * 20.f, 0, Unit(rng) * 20.f}),
          Shape(ShapeKind::Sphere, {r * 0.5f, r * 0.12f, r * 0.2f}, {r * 0.6f, r * 0.45f, r * 0.6f},
                c * 0.9f)};
}

// A fence run along z at `x`, from z0 to z1.
std::vector<ModelShape> Fence(float z0, float z1) {
  std::vector<ModelShape> s;
  float len = z1 - z0;
  int posts = static_cast<int>(len / 1.4f) + 1;
  for (int i = 0; i < posts; ++i) {
    float z = z0 + len * i / (posts - 1);
    s.push_back(Shape(ShapeKind::Box, {0, 0.38f, z}, {0.16f, 0.76f, 0.16f}, kWood * 0.85f));
    s.push_back(Shape(ShapeKind::Cone, {0, 0.82f, z}, {0.2f, 0.14f, 0.2f}, kWood * 0.85f));
  }
  for (float y : {0.3f, 0.58f})
    s.push_back(Shape(ShapeKind::Box, {0, y, (z0 + z1) * 0.5f}, {0.08f, 0.1f, len}, kWood));
  for (auto& shape : s) shape.color.a = 1;
  return s;
}

void BuildScenery(eng::Transform* parent, const eng::MaterialPtr& material) {
  // Fixed seed of its own: scenery must not draw from the game's random numbers.
  std::mt19937 rng(7);

  Piece("ground", parent, {0, -0.02f, 2},
        {Shape(ShapeKind::Box, {0, -0.05f, 0}, {60, 0.1f, 70}, kGrass)}, material);
  // Mown stripes across the grass around the arena.
  std::vector<ModelShape> stripes;
  for (int i = -6; i <= 8; i += 2)
    stripes.push_back(Shape(ShapeKind::Box, {0, 0, i * 2.f + 1}, {60, 0.02f, 2.f}, kGrassDark));
  Piece("stripes", parent, {0, -0.015f, 0}, stripes, material);
  Piece("arena", parent, {0, 0, 0},
        {Shape(ShapeKind::Box, {0, -0.04f, 0},
               {kArenaHalfX * 2 + 0.6f, 0.06f, kArenaHalfZ * 2 + 0.6f}, kSandEdge),
         Shape(ShapeKind::Box, {0, -0.03f, 0}, {kArenaHalfX * 2, 0.06f, kArenaHalfZ * 2}, kSand),
         Shape(ShapeKind::Box, {0, -0.02f, 0}, {kArenaHalfX * 2, 0.05f, 0.12f}, kSandEdge)},
        material);

  for (float side : {-1.f, 1.f}) {
    Piece(side < 0 ? "fenceL" : "fenceR", parent, {side * (kArenaHalfX + 0.7f), 0, 0},
          Fence(-kArenaHalfZ, kArenaHalfZ), material);
    // Bushes and rocks beside the fences, trees further out.
    for (int i = 0; i < 7; ++i) {
      float z = -kArenaHalfZ + 1 + i * 2.3f + Unit(rng);
      float x = side * (kArenaHalfX + 1.6f + Unit(rng) * 1.2f);
      // One draw a statement: compilers order a call's arguments as they like.
      // The yaw before the shape is the order the desktop build always had.
      const float yaw = Unit(rng) * 360.f;
      if (i % 3 == 1)
        Piece("rock", parent, {x, 0, z}, Rock(rng), material, yaw);
      else
        Piece("bush", parent, {x, 0, z}, Bush(rng), material, yaw);
    }
    for (int i = 0; i < 6; ++i) {
      float z = -kArenaHalfZ + i * 3.2f + Unit(rng) * 1.5f;
      float x = side * (kArenaHalfX + 3.5f + Unit(rng) * 2.f);
      auto tree = Tree(rng);
      Piece("tree", parent, {x, 0, z}, tree, material);
    }
  }
  // A tree line behind the enemies closes the view.
  for (int i = 0; i < 9; ++i) {
    float x = -9.f + i * 2.2f + Unit(rng) * 0.8f;
    auto tree = Tree(rng);
    const float z = kArenaHalfZ + 2.f + Unit(rng) * 1.5f;
    Piece("tree", parent, {x, 0, z}, tree, material);
    if (i % 2 == 0) {
      const float yaw = Unit(rng) * 360.f;
      Piece("rock", parent, {x + 1.f, 0, kArenaHalfZ + 0.9f}, Rock(rng), material, yaw);
    }
  }
}

std::vector<eng::Transform*> Anchors(const char* name, glm::vec3 (*pos)(int)) {
  auto* parent = eng::GameObject::Create(name);
  std::vector<eng::Transform*> out;
  for (int i = 0; i < kSlotCount; ++i) {
    auto* a = eng::GameObject::Create("pos" + std::to_string(i), &parent->transform());
    a->transform().SetPosition(pos(i));
    out.push_back(&a->transform());
  }
  return out;
}

// Unlit, see-through and shadowless: the grid and the slot highlight.
void AddOverlayMesh(eng::GameObject* obj, const std::vector<ModelShape>& shapes,
                    const char* material, float alpha) {
  auto mat = eng::Material::Create(material, {1, 1, 1, alpha});
  mat->unlit = true;
  obj->AddComponent<eng::MeshFilter>()->sharedMesh =
      std::make_shared<eng::Mesh>(BuildShapesMesh(shapes));
  auto* r = obj->AddComponent<eng::MeshRenderer>();
  r->sharedMaterial = mat;
  r->castShadow = false;
}

eng::GameObject* BuildGrid() {
  auto* grid = eng::GameObject::Create("grid");
  std::vector<ModelShape> tiles;
  const glm::vec3 tile{kSlotSpacingX - 0.12f, 0.03f, kSlotSpacingZ - 0.12f};
  for (int i = 0; i < kSlotCount; ++i) {
    glm::vec3 p = AllySlotPosition(i);
    tiles.push_back(Shape(ShapeKind::Box, p + glm::vec3(0, 0.01f, 0), tile, {1, 1, 1, 1}));
    tiles.push_back(Shape(ShapeKind::Box, p + glm::vec3(0, 0.02f, 0),
                          tile - glm::vec3(0.16f, 0, 0.16f), {0.78f, 0.88f, 1.f, 1}));
  }
  AddOverlayMesh(grid, tiles, "grid", 0.55f);
  return grid;
}

eng::Transform* BuildPointSelect() {
  auto* obj = eng::GameObject::Create("pointSelect");
  const glm::vec3 tile{kSlotSpacingX - 0.04f, 0.04f, kSlotSpacingZ - 0.04f};
  std::vector<ModelShape> frame;
  // A bright frame with a soft fill: the slot the unit would land on. White,
  // so the highlight's tint says whether a drop there is taken.
  frame.push_back(Shape(ShapeKind::Box, {0, 0.02f, 0}, tile, {1.f, 1.f, 1.f, 1}));
  frame.push_back(Shape(ShapeKind::Box, {0, 0.03f, 0}, tile - glm::vec3(0.22f, 0, 0.22f),
                        {0.72f, 0.72f, 0.72f, 1}));
  AddOverlayMesh(obj, frame, "point_select", 0.8f);
  obj->transform().SetPosition(kOutOfSight);
  return &obj->transform();
}

}  // namespace

Field BuildField() {
  Field f;
  auto* env = eng::GameObject::Create("Environment");
  env->AddComponent<eng::MeshFilter>();
  auto material = eng::Material::Create("scenery");
  auto* r = env->AddComponent<eng::MeshRenderer>();
  r->sharedMaterial = material;
  r->castShadow = false;
  env->AddComponent<MeshCombine>();
  BuildScenery(&env->transform(), material);
  f.environment = env;

  f.ground = &eng::GameObject::Create("ground")->transform();
  f.ground->SetPosition(kCameraGround);
  f.allyPos = Anchors("AllyPos", AllySlotPosition);
  f.enemyPos = Anchors("EnemyPos", EnemySlotPosition);

  f.grid = BuildGrid();
  // One flat box under the whole field, so a drag that leaves the slots keeps
  // a pick point and the unit can fly back. It hangs under the grid: when
  // the fight hides the grid, units can no longer be picked up mid-fight.
  auto* pick = eng::GameObject::Create("pickSurface", &f.grid->transform());
  pick->SetLayer(kPickLayer);
  auto* box = pick->AddComponent<eng::BoxCollider>();
  box->center = {0, -0.05f, -1.5f};
  box->size = {kPickSurfaceSize.x, 0.1f, kPickSurfaceSize.y};
  f.pickSurface = box;

  f.pointSelect = BuildPointSelect();
  f.cube = &eng::GameObject::Create("cube")->transform();
  return f;
}

}  // namespace content
