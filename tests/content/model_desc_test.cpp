// Unit model layouts: every level is bigger and differently coloured than the
// one below, parents precede children, clips find the parts they pose, and
// warriors carry a muzzle at the weapon tip.
#include "content/model_desc.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using content::RigSlot;
using content::UnitModelDesc;

struct KindCase {
  const char* name;
  UnitModelDesc (*make)(int);
  std::vector<RigSlot> posed;
};
const KindCase kKinds[] = {
    {"DinoLv",
     content::DinoModelDesc,
     {RigSlot::Body, RigSlot::Head, RigSlot::Jaw, RigSlot::Tail, RigSlot::TailTip, RigSlot::LegL,
      RigSlot::LegR, RigSlot::ArmL, RigSlot::ArmR}},
    {"CharacterLv",
     content::WarriorModelDesc,
     {RigSlot::Body, RigSlot::Head, RigSlot::LegL, RigSlot::LegR, RigSlot::ArmL, RigSlot::ArmR,
      RigSlot::Weapon}},
};

TEST(UnitModelDesc, EveryLevelOfAKindIsWellFormed) {
  for (const KindCase& k : kKinds) {
    for (int lv = 1; lv <= 10; ++lv) {
      SCOPED_TRACE(std::string(k.name) + std::to_string(lv));
      UnitModelDesc d = k.make(lv);
      EXPECT_EQ(d.name, k.name + std::to_string(lv));
      for (size_t i = 0; i < d.parts.size(); ++i) {
        EXPECT_LT(d.parts[i].parent, static_cast<int>(i));
        EXPECT_FALSE(d.parts[i].shapes.empty()) << d.parts[i].name;
      }
      for (RigSlot s : k.posed) EXPECT_GE(content::FindPart(d, s), 0);
      EXPECT_EQ(d.parts[d.bodyPart].slot, RigSlot::Body);
      EXPECT_GT(d.radius, 0.f);
      EXPECT_GT(d.height, d.centerHeight);
    }
  }
}

TEST(UnitModelDesc, HigherLevelsLookStronger) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::set<std::tuple<float, float, float>> colors;
    float lastScale = 0;
    for (int lv = 1; lv <= 10; ++lv) {
      UnitModelDesc d = k.make(lv);
      EXPECT_GT(d.scale, lastScale) << lv;
      lastScale = d.scale;
      glm::vec4 c = d.parts[d.bodyPart].shapes.front().color;
      colors.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colors.size(), 10u);
  }
  // Dinosaurs gain spikes, horns and plates: never fewer shapes than below.
  size_t last = 0;
  for (int lv = 1; lv <= 10; ++lv) {
    size_t n = 0;
    for (auto& p : content::DinoModelDesc(lv).parts) n += p.shapes.size();
    EXPECT_GE(n, last) << lv;
    last = n;
  }
}

TEST(UnitModelDesc, WarriorMuzzleAtTheWeaponTip) {
  for (int lv = 1; lv <= 10; ++lv) {
    UnitModelDesc d = content::WarriorModelDesc(lv);
    ASSERT_GE(d.hookPart, 0);
    EXPECT_EQ(d.parts[d.hookPart].slot, RigSlot::Weapon);
    EXPECT_GT(d.hookOffset.y, 0.5f) << lv;
  }
  EXPECT_EQ(content::DinoModelDesc(3).hookPart, -1);
}

TEST(UnitModelDesc, LevelsOutsideTheRangeAreClamped) {
  EXPECT_EQ(content::DinoModelDesc(0).name, "DinoLv1");
  EXPECT_EQ(content::WarriorModelDesc(12).name, "CharacterLv10");
}

}  // namespace
