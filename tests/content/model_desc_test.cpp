// Unit model layouts: every level is bigger and differently coloured than the
// one below, parents precede children, clips find the parts they pose, and
// warriors carry a muzzle at the weapon tip.
#include "content/units/model_desc.h"

#include <gtest/gtest.h>

#include <set>

#include "game/progress/game_types.h"

namespace {

using content::RigSlot;
using content::UnitModelDesc;

struct KindCase {
  const char* name;
  UnitModelDesc (*make)(int, content::Team);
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
    for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
      SCOPED_TRACE(std::string(k.name) + std::to_string(lv));
      UnitModelDesc d = k.make(lv, content::Team::Ally);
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
    for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
      UnitModelDesc d = k.make(lv, content::Team::Ally);
      EXPECT_GT(d.scale, lastScale) << lv;
      lastScale = d.scale;
      glm::vec4 c = d.parts[d.bodyPart].shapes.front().color;
      colors.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colors.size(), 10u);
  }
  // Dinosaurs gain spikes, horns and plates: never fewer shapes than below.
  size_t last = 0;
  for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
    size_t n = 0;
    for (auto& p : content::DinoModelDesc(lv).parts) n += p.shapes.size();
    EXPECT_GE(n, last) << lv;
    last = n;
  }
}

TEST(UnitModelDesc, WarriorMuzzleAtTheWeaponTip) {
  for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
    UnitModelDesc d = content::WarriorModelDesc(lv);
    ASSERT_GE(d.hookPart, 0);
    EXPECT_EQ(d.parts[d.hookPart].slot, RigSlot::Weapon);
    EXPECT_GT(d.hookOffset.y, 0.5f) << lv;
  }
  EXPECT_EQ(content::DinoModelDesc(3).hookPart, -1);
}

// The two sides share one part list (meshes are swapped in place at a
// spawn), and the enemy's differs from the ally's by its team colours and
// its shade of the level colours only.
TEST(UnitModelDesc, BothSidesShareThePartsAndDifferInColour) {
  for (const KindCase& k : kKinds) {
    for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
      SCOPED_TRACE(std::string(k.name) + std::to_string(lv));
      UnitModelDesc a = k.make(lv, content::Team::Ally), e = k.make(lv, content::Team::Enemy);
      EXPECT_NE(a.name, e.name);
      ASSERT_EQ(a.parts.size(), e.parts.size());
      int differing = 0;
      for (size_t i = 0; i < a.parts.size(); ++i) {
        EXPECT_EQ(a.parts[i].parent, e.parts[i].parent);
        EXPECT_EQ(a.parts[i].pivot, e.parts[i].pivot);
        ASSERT_EQ(a.parts[i].shapes.size(), e.parts[i].shapes.size());
        for (size_t j = 0; j < a.parts[i].shapes.size(); ++j) {
          const auto &sa = a.parts[i].shapes[j], &se = e.parts[i].shapes[j];
          EXPECT_EQ(sa.offset, se.offset);
          EXPECT_EQ(sa.size, se.size);
          if (sa.color != se.color) {
            ++differing;
            EXPECT_TRUE(sa.color == content::TeamColor(content::Team::Ally) ||
                        sa.color == content::TeamTrim(content::Team::Ally) ||
                        se.color == content::SideShade(sa.color, content::Team::Enemy));
          }
        }
      }
      EXPECT_GE(differing, 3);  // enough team cloth to read at phone size
    }
  }
}

// The health bar floats above the top of the model, never over the face.
TEST(UnitModelDesc, HealthBarAboveTheHead) {
  for (const KindCase& k : kKinds)
    for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
      UnitModelDesc d = k.make(lv, content::Team::Ally);
      EXPECT_GE(d.barAnchor.y, d.height + 0.3f) << k.name << lv;
    }
}

TEST(UnitModelDesc, LevelsOutsideTheRangeAreClamped) {
  EXPECT_EQ(content::DinoModelDesc(0).name, "DinoLv1");
  EXPECT_EQ(content::WarriorModelDesc(12).name, "CharacterLv10");
}

}  // namespace
