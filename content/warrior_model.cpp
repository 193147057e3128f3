// Warrior layouts: a chibi fighter facing +z with a weapon in the right hand.
// Weapons run club, sword, axe, spear, staff (two levels each, the second
// richer); armour, helmet and shield grow with the level. The muzzle sits at
// the weapon's tip.
#include <algorithm>

#include "content/model_desc.h"
#include "content/part_builder.h"

namespace content {

namespace {

// AddWeapon and the body share these colours, so one edit shows in several places: kDarkWood
// paints weapon grips, the belt and the hair, and kSteel paints blades as well as the armour of
// levels 5 to 8.
const glm::vec4 kSkinTone{0.98f, 0.80f, 0.64f, 1};
const glm::vec4 kBlack{0.08f, 0.08f, 0.1f, 1};
const glm::vec4 kWood{0.55f, 0.34f, 0.18f, 1};
const glm::vec4 kDarkWood{0.38f, 0.22f, 0.12f, 1};
const glm::vec4 kSteel{0.56f, 0.6f, 0.68f, 1};
const glm::vec4 kGold{1.f, 0.8f, 0.2f, 1};

// Shapes of the weapon along +y from the hand; returns the tip height.
float AddWeapon(std::vector<ModelShape>& s, int lv) {
  // Integer division pairs the levels: 3 gives 2 / 2 = 1 and 4 gives 3 / 2 = 1, both swords, the
  // even one rich. WarriorModelDesc clamps the level to 1 to 10 first, so the default case sees
  // just 9 and 10.
  const bool rich = lv % 2 == 0;
  switch ((lv - 1) / 2) {
    case 0: {  // club
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.12f, 0}, {0.07f, 0.34f, 0.07f}, kDarkWood));
      s.push_back(Shape(ShapeKind::Capsule, {0, 0.42f, 0}, {0.17f, 0.36f, 0.17f}, kWood));
      if (rich)
        for (int i = 0; i < 4; ++i) {
          // The studs stand at 0, 90, 180 and 270 degrees, so one of dir.x and dir.z is 1 or -1
          // and the other practically 0. That lets dir times 90 serve as the tilt that turns a
          // cone's +y outward: at i = 1, dir is (1, 0, 0) and the cone turns -90 about z. Angles
          // in between would need another formula.
          float a = 90.f * i;
          glm::vec3 dir = glm::vec3(glm::sin(glm::radians(a)), 0, glm::cos(glm::radians(a)));
          s.push_back(Shape(ShapeKind::Cone, glm::vec3(0, 0.46f, 0) + dir * 0.09f,
                            {0.05f, 0.09f, 0.05f}, kSteel, {dir.z * 90.f, 0, -dir.x * 90.f}));
        }
      return 0.62f;
    }
    case 1: {  // sword
      glm::vec4 blade = rich ? glm::vec4(0.7f, 0.85f, 1.f, 1) : kSteel;
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.05f, 0}, {0.06f, 0.16f, 0.06f}, kDarkWood));
      s.push_back(
          Shape(ShapeKind::Box, {0, 0.14f, 0}, {0.26f, 0.05f, 0.07f}, rich ? kGold : kSteel));
      s.push_back(Shape(ShapeKind::Box, {0, 0.45f, 0}, {0.09f, 0.58f, 0.025f}, blade));
      // The point continues the blade: the box ends at 0.45 + 0.29 = 0.74, where the cone begins,
      // and the cone ends at 0.79 + 0.05 = 0.84, the height returned. Resizing either means
      // changing the return value too.
      s.push_back(Shape(ShapeKind::Cone, {0, 0.79f, 0}, {0.09f, 0.1f, 0.025f}, blade));
      return 0.84f;
    }
    case 2: {  // axe
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.3f, 0}, {0.06f, 0.72f, 0.06f}, kWood));
      s.push_back(Shape(ShapeKind::Box, {0, 0.56f, 0.13f}, {0.04f, 0.26f, 0.22f}, kSteel));
      if (rich)
        s.push_back(Shape(ShapeKind::Box, {0, 0.56f, -0.13f}, {0.04f, 0.26f, 0.22f}, kSteel));
      s.push_back(Shape(ShapeKind::Cone, {0, 0.71f, 0}, {0.06f, 0.1f, 0.06f}, kSteel));
      return 0.76f;
    }
    case 3: {  // spear; the richer one is a gilded trident
      glm::vec4 metal = rich ? kGold : kSteel;
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.38f, 0}, {0.05f, 0.95f, 0.05f}, kWood));
      s.push_back(Shape(ShapeKind::Cone, {0, 0.95f, 0}, {0.1f, 0.22f, 0.04f}, metal));
      if (rich)
        for (float side : {-1.f, 1.f}) {
          s.push_back(
              Shape(ShapeKind::Box, {side * 0.07f, 0.84f, 0}, {0.12f, 0.03f, 0.03f}, metal));
          s.push_back(
              Shape(ShapeKind::Cone, {side * 0.12f, 0.92f, 0}, {0.05f, 0.16f, 0.04f}, metal));
        }
      return 1.06f;
    }
    default: {  // staff with a glowing orb
      glm::vec4 orb = rich ? glm::vec4(1.f, 0.35f, 0.3f, 1) : glm::vec4(0.45f, 0.85f, 1.f, 1);
      // r is the orb's full width. A centre at 0.87 + r / 2 keeps the bottom at 0.87 for both
      // sizes, so the tip is 1.05 at level 9 and 1.11 at level 10.
      float r = rich ? 0.24f : 0.18f;
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.38f, 0}, {0.06f, 0.95f, 0.06f}, kDarkWood));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.86f, 0}, {0.12f, 0.05f, 0.12f}, kGold));
      s.push_back(Shape(ShapeKind::Sphere, {0, 0.87f + r * 0.5f, 0}, glm::vec3(r), orb,
                        glm::vec3(0), true));
      if (rich)
        for (float side : {-1.f, 1.f})
          s.push_back(Shape(ShapeKind::Cone, {side * 0.1f, 0.95f, 0}, {0.04f, 0.18f, 0.04f}, kGold,
                            {0, 0, side * -25.f}));
      return 0.87f + r;
    }
  }
}

}  // namespace

// Legs and body are added without a parent, head and arms under the body, the weapon under the
// right arm. A parent is given by its index, so it has to be added before its children. Each
// shapes reference is used only until the next AddPart, because a growing parts list may move its
// elements.
UnitModelDesc WarriorModelDesc(int lv) {
  // The clamp comes first because the name, the scale and the level tests below read the result:
  // level 0 builds the same model as 1, and level 15 the same as 10.
  lv = std::clamp(lv, 1, 10);
  UnitModelDesc d;
  d.name = "CharacterLv" + std::to_string(lv);
  d.scale = 0.9f + 0.06f * (lv - 1);
  d.height = 1.5f;
  d.radius = 0.35f;
  d.centerHeight = 0.8f;

  const glm::vec4 tunic = LevelColor(lv);
  const glm::vec4 trim = Mix(tunic, kBlack, 0.4f);
  const glm::vec4 pants{0.3f, 0.26f, 0.24f, 1};
  const glm::vec4 boots{0.32f, 0.2f, 0.12f, 1};
  // Brown leather up to level 4, steel from 5 to 8, gold from 9. The chest plate, shoulders, caps,
  // helmets and shield all take this colour.
  const glm::vec4 armour = lv >= 9 ? kGold : lv >= 5 ? kSteel : glm::vec4(0.6f, 0.42f, 0.25f, 1);

  for (float side : {-1.f, 1.f}) {
    // The hip is at 0.46 and the boot's underside lies 0.4 + 0.06 = 0.46 below it, so the soles
    // stand at y = 0.
    int leg = AddPart(d, side < 0 ? "LegL" : "LegR", side < 0 ? RigSlot::LegL : RigSlot::LegR, -1,
                      {side * 0.12f, 0.46f, 0});
    auto& ls = d.parts[leg].shapes;
    ls.push_back(Shape(ShapeKind::Box, {0, -0.2f, 0}, {0.16f, 0.38f, 0.19f}, pants));
    ls.push_back(Shape(ShapeKind::Box, {0, -0.4f, 0.04f}, {0.2f, 0.12f, 0.28f}, boots));
  }

  int body = AddPart(d, "Body", RigSlot::Body, -1, {0, 0.46f, 0});
  d.bodyPart = body;
  auto& bs = d.parts[body].shapes;
  bs.push_back(Shape(ShapeKind::Box, {0, 0.26f, 0}, {0.46f, 0.5f, 0.3f}, tunic));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.04f, 0}, {0.48f, 0.08f, 0.32f}, kDarkWood));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.04f, 0.165f}, {0.1f, 0.08f, 0.02f}, kGold));
  if (lv >= 3) bs.push_back(Shape(ShapeKind::Box, {0, 0.3f, 0.16f}, {0.36f, 0.32f, 0.04f}, armour));
  if (lv >= 5)
    for (float side : {-1.f, 1.f})
      bs.push_back(
          Shape(ShapeKind::Sphere, {side * 0.27f, 0.48f, 0}, {0.22f, 0.16f, 0.26f}, armour));
  if (lv >= 7)
    bs.push_back(Shape(ShapeKind::Box, {0, 0.2f, -0.18f}, {0.44f, 0.62f, 0.04f}, trim, {-8, 0, 0}));

  int head = AddPart(d, "Head", RigSlot::Head, body, {0, 0.52f, 0});
  auto& hs = d.parts[head].shapes;
  hs.push_back(Shape(ShapeKind::Sphere, {0, 0.2f, 0}, glm::vec3(0.44f), kSkinTone));
  for (float side : {-1.f, 1.f})
    hs.push_back(
        Shape(ShapeKind::Sphere, {side * 0.09f, 0.22f, 0.2f}, {0.07f, 0.09f, 0.05f}, kBlack));
  // The same level pairs as in AddWeapon, so headgear and weapon type change together at levels 3,
  // 5, 7 and 9.
  switch ((lv - 1) / 2) {
    case 0:  // hair
      hs.push_back(Shape(ShapeKind::Sphere, {0, 0.3f, -0.04f}, {0.46f, 0.3f, 0.44f}, kDarkWood));
      break;
    case 1:  // leather cap
      hs.push_back(Shape(ShapeKind::Sphere, {0, 0.3f, -0.02f}, {0.48f, 0.3f, 0.48f}, armour));
      break;
    case 2:  // steel helmet with a nose guard
      hs.push_back(Shape(ShapeKind::Sphere, {0, 0.3f, -0.02f}, {0.5f, 0.34f, 0.5f}, armour));
      hs.push_back(Shape(ShapeKind::Box, {0, 0.22f, 0.23f}, {0.05f, 0.14f, 0.03f}, armour));
      break;
    case 3:  // horned helmet
      hs.push_back(Shape(ShapeKind::Sphere, {0, 0.3f, -0.02f}, {0.5f, 0.34f, 0.5f}, armour));
      for (float side : {-1.f, 1.f})
        hs.push_back(Shape(ShapeKind::Cone, {side * 0.26f, 0.42f, 0}, {0.09f, 0.26f, 0.09f},
                           glm::vec4(0.98f, 0.93f, 0.78f, 1), {0, 0, side * -35.f}));
      break;
    default:  // crown with a gem
      hs.push_back(Shape(ShapeKind::Sphere, {0, 0.3f, -0.04f}, {0.46f, 0.28f, 0.44f}, kDarkWood));
      hs.push_back(Shape(ShapeKind::Cylinder, {0, 0.43f, 0}, {0.34f, 0.1f, 0.34f}, kGold));
      for (int i = 0; i < 5; ++i) {
        float a = glm::radians(72.f * i);
        hs.push_back(Shape(ShapeKind::Cone, {0.15f * glm::sin(a), 0.52f, 0.15f * glm::cos(a)},
                           {0.06f, 0.1f, 0.06f}, kGold));
      }
      hs.push_back(Shape(ShapeKind::Sphere, {0, 0.43f, 0.17f}, glm::vec3(0.07f),
                         lv == 10 ? glm::vec4(1, 0.2f, 0.3f, 1) : glm::vec4(0.3f, 0.9f, 1, 1),
                         glm::vec3(0), true));
      break;
  }

  // Arms from the shoulders; the right one carries the weapon, the left a
  // shield from level 4.
  int armL = AddPart(d, "ArmL", RigSlot::ArmL, body, {-0.3f, 0.46f, 0}, {-15, 0, 0});
  int armR = AddPart(d, "ArmR", RigSlot::ArmR, body, {0.3f, 0.46f, 0}, {-25, 0, 0});
  for (int arm : {armL, armR}) {
    auto& as = d.parts[arm].shapes;
    as.push_back(Shape(ShapeKind::Capsule, {0, -0.17f, 0}, {0.13f, 0.4f, 0.13f}, tunic));
    as.push_back(Shape(ShapeKind::Sphere, {0, -0.37f, 0}, glm::vec3(0.13f), kSkinTone));
  }
  if (lv >= 4) {
    auto& ss = d.parts[armL].shapes;
    // Both shields are thin along x: the box by its own size, the cylinder because its 0.05
    // thickness lies along y and is turned 90 degrees about z. The box is leather at level 4 and
    // steel at 5.
    if (lv >= 6)
      ss.push_back(Shape(ShapeKind::Cylinder, {-0.08f, -0.3f, 0.04f}, {0.34f, 0.05f, 0.34f}, armour,
                         {0, 0, 90}));
    else
      ss.push_back(Shape(ShapeKind::Box, {-0.08f, -0.3f, 0.04f}, {0.05f, 0.32f, 0.26f}, armour));
  }

  // The origin sits at the height of the hand sphere, so the weapon grows out of the grip. Its 70
  // degrees about x add to the arm's -25, leaving it 45 degrees forward of upright.
  int weapon = AddPart(d, "Weapon", RigSlot::Weapon, armR, {0, -0.37f, 0.02f}, {70, 0, 0});
  float tip = AddWeapon(d.parts[weapon].shapes, lv);
  // The offset is in the weapon part's own space, along the +y axis that AddWeapon builds on, so
  // the muzzle follows the weapon as it moves.
  d.hookPart = weapon;
  d.hookOffset = {0, tip, 0};
  return d;
}

}  // namespace content
