// Warrior layouts: a chibi fighter facing +z carrying the weapon its card
// names (sling, bow, spear, crossbow, javelin, musket, longbow, rifle, staff,
// trident); armour, helmet and shield grow with the level. The muzzle sits
// at the weapon's tip. A cape and a back flag carry the team colour.
#include <algorithm>

#include "content/units/model_desc.h"
#include "content/units/part_builder.h"
#include "game/progress/game_types.h"

namespace content {

namespace {

const glm::vec4 kSkinTone{0.98f, 0.80f, 0.64f, 1};
const glm::vec4 kBlack{0.08f, 0.08f, 0.1f, 1};
const glm::vec4 kWood{0.55f, 0.34f, 0.18f, 1};
const glm::vec4 kDarkWood{0.38f, 0.22f, 0.12f, 1};
const glm::vec4 kSteel{0.56f, 0.6f, 0.68f, 1};
const glm::vec4 kGold{1.f, 0.8f, 0.2f, 1};
const glm::vec4 kStone{0.62f, 0.6f, 0.56f, 1};
const glm::vec4 kString{0.95f, 0.92f, 0.8f, 1};

// Shapes of the weapon of each card along +y from the hand (the weapon part
// points forward); returns the muzzle height, where the shot leaves.
float AddWeapon(std::vector<ModelShape>& s, int lv) {
  const glm::vec4 kIron{0.3f, 0.32f, 0.36f, 1};
  auto bow = [&](float span, glm::vec4 wood, glm::vec4 tipColor) {
    // Held out in front of the hand; limbs curve back from the grip and the
    // string joins their tips.
    s.push_back(Shape(ShapeKind::Box, {0, 0.32f, 0}, {0.07f, 0.14f, 0.08f}, kDarkWood));
    for (float side : {-1.f, 1.f}) {
      s.push_back(Shape(ShapeKind::Box, {side * span * 0.28f, 0.28f, 0},
                        {span * 0.56f, 0.05f, 0.05f}, wood, {0, 0, side * 14.f}));
      s.push_back(Shape(ShapeKind::Cone, {side * span * 0.58f, 0.2f, 0}, {0.05f, 0.12f, 0.05f},
                        tipColor, {0, 0, side * -60.f}));
    }
    s.push_back(Shape(ShapeKind::Box, {0, 0.14f, 0}, {span * 1.1f, 0.015f, 0.015f}, kString));
    // The nocked arrow.
    s.push_back(Shape(ShapeKind::Cylinder, {0, 0.3f, 0}, {0.025f, 0.42f, 0.025f}, kWood));
    s.push_back(Shape(ShapeKind::Cone, {0, 0.54f, 0}, {0.05f, 0.08f, 0.03f}, kSteel));
  };
  switch (lv) {
    case 1: {  // Slinger: a leather sling, strap and pouch with its stone
      s.push_back(Shape(ShapeKind::Box, {0, 0.24f, 0}, {0.025f, 0.46f, 0.025f}, kWood));
      s.push_back(Shape(ShapeKind::Sphere, {0, 0.49f, 0}, {0.14f, 0.08f, 0.14f}, kDarkWood));
      s.push_back(Shape(ShapeKind::Sphere, {0, 0.53f, 0}, glm::vec3(0.09f), kStone));
      return 0.56f;
    }
    case 2: bow(0.62f, kWood, kWood); return 0.58f;  // Archer
    case 3: {                                        // Spearman: a long spear with a leaf blade
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.3f, 0}, {0.05f, 0.95f, 0.05f}, kWood));
      s.push_back(Shape(ShapeKind::Sphere, {0, 0.9f, 0}, {0.09f, 0.24f, 0.04f}, kSteel));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.75f, 0}, {0.07f, 0.05f, 0.07f}, kGold));
      return 1.0f;
    }
    case 4: {  // Crossbowman: stock forward, bow across, a bolt on the rail
      s.push_back(Shape(ShapeKind::Box, {0, 0.22f, 0}, {0.08f, 0.5f, 0.09f}, kDarkWood));
      s.push_back(Shape(ShapeKind::Box, {0, 0.44f, 0}, {0.6f, 0.05f, 0.06f}, kIron));
      s.push_back(Shape(ShapeKind::Box, {0, 0.34f, 0.02f}, {0.58f, 0.015f, 0.015f}, kString));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.38f, 0.05f}, {0.03f, 0.3f, 0.03f}, kSteel));
      return 0.56f;
    }
    case 5: {  // Javelineer: a short throwing spear, more on the back
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.22f, 0}, {0.04f, 0.7f, 0.04f}, kWood));
      s.push_back(Shape(ShapeKind::Cone, {0, 0.64f, 0}, {0.07f, 0.16f, 0.07f}, kSteel));
      return 0.72f;
    }
    case 6: {  // Musketeer: a long wooden musket with an iron barrel
      s.push_back(Shape(ShapeKind::Box, {0, 0.1f, 0.02f}, {0.09f, 0.34f, 0.12f}, kWood));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.5f, 0.02f}, {0.06f, 0.62f, 0.06f}, kIron));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.8f, 0.02f}, {0.08f, 0.04f, 0.08f}, kGold));
      return 0.82f;
    }
    case 7: bow(0.86f, kDarkWood, kGold); return 0.58f;  // Ranger: a tall longbow
    case 8: {                                            // Sharpshooter: a long rifle with a scope
      s.push_back(Shape(ShapeKind::Box, {0, 0.1f, 0.02f}, {0.09f, 0.34f, 0.13f}, kDarkWood));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.55f, 0.02f}, {0.05f, 0.8f, 0.05f}, kBlack));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.32f, 0.1f}, {0.06f, 0.26f, 0.06f}, kBlack));
      s.push_back(Shape(ShapeKind::Sphere, {0, 0.46f, 0.1f}, glm::vec3(0.055f),
                        glm::vec4(0.5f, 0.9f, 1.f, 1), glm::vec3(0), true));
      return 0.96f;
    }
    case 9: {  // Battle Mage: a staff with a glowing orb in a gold claw
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.38f, 0}, {0.06f, 0.95f, 0.06f}, kDarkWood));
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.86f, 0}, {0.12f, 0.05f, 0.12f}, kGold));
      s.push_back(Shape(ShapeKind::Sphere, {0, 0.98f, 0}, glm::vec3(0.2f),
                        glm::vec4(0.7f, 0.4f, 1.f, 1), glm::vec3(0), true));
      for (float side : {-1.f, 1.f})
        s.push_back(Shape(ShapeKind::Cone, {side * 0.1f, 0.95f, 0}, {0.04f, 0.18f, 0.04f}, kGold,
                          {0, 0, side * -25.f}));
      return 1.08f;
    }
    default: {  // Storm Warlord: a gold trident that holds a storm
      s.push_back(Shape(ShapeKind::Cylinder, {0, 0.4f, 0}, {0.06f, 1.05f, 0.06f}, kGold));
      s.push_back(Shape(ShapeKind::Box, {0, 0.92f, 0}, {0.34f, 0.05f, 0.05f}, kGold));
      for (int i = -1; i <= 1; ++i)
        s.push_back(Shape(ShapeKind::Cone, {i * 0.15f, 1.04f, 0}, {0.06f, 0.22f, 0.05f}, kGold));
      s.push_back(Shape(ShapeKind::Sphere, {0, 1.02f, 0}, glm::vec3(0.24f),
                        glm::vec4(0.45f, 0.85f, 1.f, 1), glm::vec3(0), true));
      return 1.14f;
    }
  }
}

}  // namespace

UnitModelDesc WarriorModelDesc(int lv, Team team) {
  lv = std::clamp(lv, 1, kMaxUnitLv);
  UnitModelDesc d;
  d.name = "CharacterLv" + std::to_string(lv) + (team == Team::Enemy ? "_enemy" : "");
  d.scale = 0.9f + 0.06f * (lv - 1);
  d.height = 1.5f;
  d.radius = 0.35f;
  d.centerHeight = 0.8f;

  const glm::vec4 tunic = SideShade(LevelColor(lv), team);
  const glm::vec4 trim = SideShade(Mix(LevelColor(lv), kBlack, 0.4f), team);
  const glm::vec4 pants{0.3f, 0.26f, 0.24f, 1};
  const glm::vec4 boots{0.32f, 0.2f, 0.12f, 1};
  const glm::vec4 armour = lv >= 9 ? kGold : lv >= 5 ? kSteel : glm::vec4(0.6f, 0.42f, 0.25f, 1);

  for (float side : {-1.f, 1.f}) {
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
  // Team look: a cape down the back, a sash across the chest and a small
  // flag on a pole over the shoulder, longer at higher levels.
  const glm::vec4 cloth = TeamColor(team), teamTrim = TeamTrim(team);
  bs.push_back(Shape(ShapeKind::Box, {0, 0.2f, -0.18f}, {0.44f, 0.62f, 0.04f}, cloth, {-8, 0, 0}));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.49f, -0.17f}, {0.46f, 0.06f, 0.06f}, teamTrim));
  bs.push_back(Shape(ShapeKind::Box, {0, 0.28f, 0.165f}, {0.09f, 0.56f, 0.02f}, cloth, {0, 0, 40}));
  const float pole = 0.7f + 0.03f * lv;
  bs.push_back(Shape(ShapeKind::Cylinder, {-0.14f, 0.3f + pole * 0.5f, -0.2f},
                     {0.035f, pole, 0.035f}, kDarkWood));
  bs.push_back(Shape(ShapeKind::Box, {-0.14f, 0.2f + pole, -0.34f}, {0.03f, 0.2f, 0.26f}, cloth));
  bs.push_back(
      Shape(ShapeKind::Box, {-0.14f, 0.2f + pole, -0.34f}, {0.035f, 0.05f, 0.27f}, teamTrim));
  if (lv >= 7)
    bs.push_back(Shape(ShapeKind::Box, {0, 0.2f, -0.21f}, {0.4f, 0.5f, 0.03f}, trim, {-8, 0, 0}));
  // A quiver or spare javelins on the back of the bow and javelin cards.
  if (lv == 2 || lv == 7 || lv == 5) {
    bs.push_back(Shape(ShapeKind::Cylinder, {0.12f, 0.32f, -0.22f}, {0.12f, 0.4f, 0.12f}, kDarkWood,
                       {0, 0, -20}));
    for (int i = 0; i < 3; ++i)
      bs.push_back(Shape(ShapeKind::Cone, {0.17f + 0.03f * i, 0.58f, -0.22f}, {0.04f, 0.12f, 0.04f},
                         lv == 5 ? kSteel : kString, {0, 0, -20}));
  }

  int head = AddPart(d, "Head", RigSlot::Head, body, {0, 0.52f, 0});
  auto& hs = d.parts[head].shapes;
  hs.push_back(Shape(ShapeKind::Sphere, {0, 0.2f, 0}, glm::vec3(0.44f), kSkinTone));
  for (float side : {-1.f, 1.f})
    hs.push_back(
        Shape(ShapeKind::Sphere, {side * 0.09f, 0.22f, 0.2f}, {0.07f, 0.09f, 0.05f}, kBlack));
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
      hs.push_back(
          Shape(ShapeKind::Sphere, {0, 0.43f, 0.17f}, glm::vec3(0.07f),
                lv == kMaxUnitLv ? glm::vec4(1, 0.2f, 0.3f, 1) : glm::vec4(0.3f, 0.9f, 1, 1),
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
    if (lv >= 6)
      ss.push_back(Shape(ShapeKind::Cylinder, {-0.08f, -0.3f, 0.04f}, {0.34f, 0.05f, 0.34f}, armour,
                         {0, 0, 90}));
    else
      ss.push_back(Shape(ShapeKind::Box, {-0.08f, -0.3f, 0.04f}, {0.05f, 0.32f, 0.26f}, armour));
  }

  int weapon = AddPart(d, "Weapon", RigSlot::Weapon, armR, {0, -0.37f, 0.02f}, {70, 0, 0});
  float tip = AddWeapon(d.parts[weapon].shapes, lv);
  d.hookPart = weapon;
  d.hookOffset = {0, tip, 0};
  // Above the helmet or crown, clear of the face.
  d.barAnchor = {0, d.height + 0.5f, 0.05f};
  return d;
}

}  // namespace content
