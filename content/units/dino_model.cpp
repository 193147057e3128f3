// Dinosaur layouts: a stocky low-poly biped facing +z. Higher levels grow,
// change colour and gain back spikes, horns and armour plates. The head sits
// high on a neck and the tail is slim, so from behind it still reads as a
// dinosaur; a saddle cloth, collar and back banner carry the team colour.
#include <algorithm>
#include <cmath>

#include "content/units/model_desc.h"
#include "content/units/part_builder.h"
#include "game/progress/game_types.h"

namespace content {

namespace {

const glm::vec4 kWhite{0.97f, 0.95f, 0.9f, 1};
const glm::vec4 kBlack{0.08f, 0.08f, 0.1f, 1};
const glm::vec4 kGold{1.f, 0.8f, 0.2f, 1};

}  // namespace

glm::vec4 TeamColor(Team team) {
  return team == Team::Ally ? glm::vec4(0.16f, 0.48f, 1.f, 1) : glm::vec4(0.92f, 0.14f, 0.12f, 1);
}

glm::vec4 TeamTrim(Team team) {
  return team == Team::Ally ? glm::vec4(0.96f, 0.97f, 1.f, 1) : glm::vec4(0.12f, 0.08f, 0.08f, 1);
}

glm::vec4 LevelColor(int lv) {
  static const glm::vec4 kColors[kMaxUnitLv] = {{0.42f, 0.80f, 0.30f, 1}, {0.20f, 0.74f, 0.60f, 1},
                                                {0.28f, 0.56f, 0.96f, 1}, {0.22f, 0.33f, 0.86f, 1},
                                                {0.58f, 0.32f, 0.88f, 1}, {0.86f, 0.30f, 0.74f, 1},
                                                {0.98f, 0.58f, 0.14f, 1}, {1.00f, 0.80f, 0.18f, 1},
                                                {0.95f, 0.32f, 0.14f, 1}, {0.82f, 0.08f, 0.14f, 1}};
  return kColors[std::clamp(lv, 1, kMaxUnitLv) - 1];
}

glm::vec4 SideShade(glm::vec4 levelColor, Team team) {
  if (team == Team::Ally) return levelColor;
  return Mix(levelColor, glm::vec4(0.42f, 0.05f, 0.08f, 1), 0.45f);
}

UnitModelDesc DinoModelDesc(int lv, Team team) {
  lv = std::clamp(lv, 1, kMaxUnitLv);
  UnitModelDesc d;
  d.name = "DinoLv" + std::to_string(lv) + (team == Team::Enemy ? "_enemy" : "");
  d.scale = 0.8f + 0.07f * (lv - 1);
  d.height = 1.45f;
  d.radius = 0.45f;
  d.centerHeight = 0.8f;

  const glm::vec4 level = LevelColor(lv);
  const glm::vec4 skin = SideShade(level, team);
  const glm::vec4 belly = SideShade(Mix(level, glm::vec4(1, 0.97f, 0.8f, 1), 0.6f), team);
  const glm::vec4 dark = SideShade(Mix(level, kBlack, 0.35f), team);
  // Spikes and horns: bone at first, gold from level 8, black on the top level.
  const glm::vec4 horn = lv >= kMaxUnitLv ? glm::vec4(0.15f, 0.12f, 0.14f, 1)
                         : lv >= 8        ? kGold
                                          : glm::vec4(0.98f, 0.93f, 0.78f, 1);
  const glm::vec4 armour = lv >= 9 ? kGold : glm::vec4(0.62f, 0.64f, 0.70f, 1);

  // Body: torso and belly, spikes along the back, armour plates from level 4.
  int body = AddPart(d, "Body", RigSlot::Body, -1, {0, 0.78f, 0});
  d.bodyPart = body;
  auto& bs = d.parts[body].shapes;
  bs.push_back(Shape(ShapeKind::Sphere, {0, 0, 0}, {0.78f, 0.72f, 1.05f}, skin));
  bs.push_back(Shape(ShapeKind::Sphere, {0, -0.1f, 0.14f}, {0.58f, 0.52f, 0.8f}, belly));
  int spikes = 2 + lv / 2;  // 2 at level 1 .. 7 at level 10
  for (int i = 0; i < spikes; ++i) {
    float t = spikes == 1 ? 0.5f : float(i) / float(spikes - 1);
    float z = 0.3f - 0.75f * t;
    float y = 0.34f - 0.12f * std::abs(t - 0.35f);
    float h = 0.18f + 0.012f * lv;
    bs.push_back(
        Shape(ShapeKind::Cone, {0, y + h * 0.4f, z}, {0.14f, h, 0.16f}, horn, {-15, 0, 0}));
  }
  if (lv >= 4) {
    for (float side : {-1.f, 1.f})
      bs.push_back(Shape(ShapeKind::Box, {side * 0.36f, 0.04f, -0.02f}, {0.07f, 0.32f, 0.52f},
                         armour, {0, 0, side * -12.f}));
  }
  if (lv >= 7) {
    bs.push_back(Shape(ShapeKind::Box, {0, 0.3f, 0.28f}, {0.52f, 0.08f, 0.3f}, armour, {18, 0, 0}));
  }

  // Team look: saddle cloth over the back, a collar at the neck and a banner
  // on a pole behind the shoulders, seen from either end of the field.
  const glm::vec4 cloth = TeamColor(team), trim = TeamTrim(team);
  bs.push_back(Shape(ShapeKind::Box, {0, 0.3f, -0.08f}, {0.66f, 0.1f, 0.46f}, cloth, {-6, 0, 0}));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.27f, -0.08f}, {0.7f, 0.05f, 0.5f}, trim, {-6, 0, 0}));
  bs.push_back(
      Shape(ShapeKind::Cylinder, {0, 0.2f, 0.36f}, {0.5f, 0.1f, 0.36f}, cloth, {70, 0, 0}));
  bs.push_back(Shape(ShapeKind::Cylinder, {0, 0.72f, -0.22f}, {0.04f, 0.8f, 0.04f}, kBlack));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.94f, -0.36f}, {0.04f, 0.3f, 0.28f}, cloth));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.94f, -0.36f}, {0.05f, 0.08f, 0.3f}, trim));

  // Head raised on a neck at the front of the torso, jaw hinged under it.
  bs.push_back(Shape(ShapeKind::Capsule, {0, 0.3f, 0.38f}, {0.32f, 0.5f, 0.32f}, skin, {30, 0, 0}));
  int head = AddPart(d, "Head", RigSlot::Head, body, {0, 0.5f, 0.48f});
  auto& hs = d.parts[head].shapes;
  hs.push_back(Shape(ShapeKind::Box, {0, 0.13f, 0.22f}, {0.52f, 0.4f, 0.55f}, skin));
  hs.push_back(Shape(ShapeKind::Box, {0, 0.06f, 0.52f}, {0.42f, 0.22f, 0.3f}, skin));
  for (float side : {-1.f, 1.f}) {
    hs.push_back(Shape(ShapeKind::Sphere, {side * 0.22f, 0.22f, 0.32f}, glm::vec3(0.15f), kWhite));
    hs.push_back(Shape(ShapeKind::Sphere, {side * 0.27f, 0.23f, 0.35f}, glm::vec3(0.07f), kBlack));
  }
  for (int i = 0; i < 4; ++i) {
    float x = -0.15f + 0.1f * i;
    hs.push_back(
        Shape(ShapeKind::Cone, {x, -0.07f, 0.6f}, {0.06f, 0.09f, 0.06f}, kWhite, {180, 0, 0}));
  }
  int horns = lv >= 8 ? 3 : lv >= 5 ? 2 : lv >= 3 ? 1 : 0;
  if (horns == 1 || horns == 3)
    hs.push_back(Shape(ShapeKind::Cone, {0, 0.27f, 0.55f}, {0.1f, 0.22f + 0.01f * lv, 0.12f}, horn,
                       {25, 0, 0}));
  if (horns >= 2)
    for (float side : {-1.f, 1.f})
      hs.push_back(Shape(ShapeKind::Cone, {side * 0.17f, 0.38f, 0.2f},
                         {0.1f, 0.24f + 0.012f * lv, 0.1f}, horn, {-20, 0, side * -20.f}));
  if (lv >= kMaxUnitLv)  // a crown for the top of the line
    hs.push_back(Shape(ShapeKind::Cylinder, {0, 0.36f, 0.08f}, {0.3f, 0.1f, 0.3f}, kGold));

  int jaw = AddPart(d, "Jaw", RigSlot::Jaw, head, {0, -0.04f, 0.08f});
  auto& js = d.parts[jaw].shapes;
  js.push_back(Shape(ShapeKind::Box, {0, -0.06f, 0.3f}, {0.44f, 0.12f, 0.5f}, belly));
  for (int i = 0; i < 3; ++i)
    js.push_back(
        Shape(ShapeKind::Cone, {-0.1f + 0.1f * i, 0.02f, 0.46f}, {0.05f, 0.07f, 0.05f}, kWhite));

  // Tail in two segments so it can sway.
  int tail = AddPart(d, "Tail", RigSlot::Tail, body, {0, 0.02f, -0.45f});
  d.parts[tail].shapes.push_back(
      Shape(ShapeKind::Cone, {0, 0, -0.25f}, {0.3f, 0.55f, 0.26f}, skin, {-100, 0, 0}));
  int tip = AddPart(d, "TailTip", RigSlot::TailTip, tail, {0, 0, -0.48f});
  d.parts[tip].shapes.push_back(
      Shape(ShapeKind::Cone, {0, -0.04f, -0.18f}, {0.16f, 0.4f, 0.14f}, dark, {-100, 0, 0}));
  if (lv >= 6)
    d.parts[tip].shapes.push_back(
        Shape(ShapeKind::Cone, {0, 0.1f, -0.05f}, {0.08f, 0.16f, 0.1f}, horn));

  // Legs hang from the rig root so breathing does not shake the feet.
  for (float side : {-1.f, 1.f}) {
    int leg = AddPart(d, side < 0 ? "LegL" : "LegR", side < 0 ? RigSlot::LegL : RigSlot::LegR, -1,
                      {side * 0.26f, 0.56f, -0.06f});
    auto& ls = d.parts[leg].shapes;
    ls.push_back(Shape(ShapeKind::Sphere, {0, -0.04f, 0}, {0.32f, 0.4f, 0.42f}, skin));
    ls.push_back(Shape(ShapeKind::Cylinder, {0, -0.3f, 0}, {0.19f, 0.34f, 0.19f}, dark));
    ls.push_back(Shape(ShapeKind::Box, {0, -0.5f, 0.08f}, {0.26f, 0.1f, 0.36f}, dark));
    for (int c = -1; c <= 1; ++c)
      ls.push_back(Shape(ShapeKind::Cone, {c * 0.08f, -0.51f, 0.28f}, {0.05f, 0.08f, 0.05f}, kWhite,
                         {90, 0, 0}));
  }
  for (float side : {-1.f, 1.f}) {
    int arm = AddPart(d, side < 0 ? "ArmL" : "ArmR", side < 0 ? RigSlot::ArmL : RigSlot::ArmR, body,
                      {side * 0.3f, 0.02f, 0.36f});
    d.parts[arm].euler = {35, 0, 0};
    d.parts[arm].shapes.push_back(
        Shape(ShapeKind::Capsule, {0, -0.1f, 0}, {0.11f, 0.26f, 0.11f}, skin));
  }
  // Head top: body pivot + head pivot + the skull, horns aside.
  d.height = 0.78f + 0.5f + 0.38f;
  d.barAnchor = {0, d.height + 0.42f, 0.5f};
  return d;
}

int FindPart(const UnitModelDesc& desc, RigSlot slot) {
  for (size_t i = 0; i < desc.parts.size(); ++i)
    if (desc.parts[i].slot == slot) return static_cast<int>(i);
  return -1;
}

}  // namespace content
