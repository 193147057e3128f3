// Crowd separation in the fixed physics step.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/alloc_counter.h"

namespace {

// Places overlapping units, steps the engine and measures how far apart they end up on the ground.
// Two solid, movable bodies are pushed apart until their horizontal radii, 0.5 each for a plain
// unit, just touch; height plays no part. The fixture's engine is shared by all steps of a test,
// so units left behind would push later ones.
class Separation : public ::testing::Test {
 protected:
  eng::Engine engine;

  // A unit: a sphere of radius 0.5 with a body unless told otherwise.
  eng::SphereCollider* Unit(glm::vec3 pos, bool body = true, bool kinematic = false) {
    auto* go = eng::GameObject::Create("unit");
    go->transform().SetPosition(pos);
    auto* col = go->AddComponent<eng::SphereCollider>();
    if (body) go->AddComponent<eng::Rigidbody>()->isKinematic = kinematic;
    return col;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }
  static glm::vec3 Pos(eng::Collider* c) { return c->transform().position(); }
  static float FlatDistance(eng::Collider* a, eng::Collider* b) {
    glm::vec3 d = Pos(b) - Pos(a);
    return glm::length(glm::vec2(d.x, d.z));
  }
};

TEST_F(Separation, OverlappingBodiesPartHalfEachInTheGroundPlane) {
  auto* a = Unit({0, 0, 0});
  auto* b = Unit({0.6f, 3, 0});  // another height: only x and z count
  Steps(3);
  EXPECT_NEAR(FlatDistance(a, b), 1.f, 1e-4f);
  // The radii add up to 1 and the distance is 0.6, so the overlap of 0.4 is split: a goes from 0
  // to -0.2, b from 0.6 to 0.8.
  EXPECT_NEAR(Pos(a).x, -0.2f, 1e-4f);
  EXPECT_NEAR(Pos(b).x, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(Pos(a).y, 0);
  EXPECT_FLOAT_EQ(Pos(b).y, 3);
  // Once apart they stay put.
  glm::vec3 before = Pos(a);
  Steps(5);
  // Exact equality: a pair that only touches must not creep.
  EXPECT_EQ(Pos(a), before);
}

TEST_F(Separation, OnlyPairsOfSolidMovableBodiesPart) {
  struct Case {
    const char* name;
    bool trigger, body, kinematic;
  };
  const Case cases[] = {
      {"other is a trigger", true, true, false},
      {"other has no body", false, false, false},
      {"other is kinematic", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = Unit({0, 0, 10});
    // Only 0.3 apart, so a pair that did push would visibly move.
    auto* b = Unit({0.3f, 0, 10}, c.body, c.kinematic);
    b->isTrigger = c.trigger;
    Steps(3);
    EXPECT_EQ(Pos(a), glm::vec3(0, 0, 10));
    EXPECT_EQ(Pos(b), glm::vec3(0.3f, 0, 10));
    eng::GameObject::Destroy(&a->gameObject());
    eng::GameObject::Destroy(&b->gameObject());
    // Lets the destroyed pair go before the next case puts new units on the same spot.
    Steps(1);
  }
}

TEST_F(Separation, TriggerTurnedSolidStartsPushing) {
  auto* a = Unit({0, 0, 0});
  auto* b = Unit({0, 0, 0.5f});
  a->isTrigger = true;
  Steps(2);
  EXPECT_FLOAT_EQ(FlatDistance(a, b), 0.5f);
  // Changed on a live collider, so the flag has to be looked at again in later steps.
  a->isTrigger = false;
  Steps(2);
  EXPECT_NEAR(FlatDistance(a, b), 1.f, 1e-4f);
}

TEST_F(Separation, BodiesOnTheSameSpotStillPart) {
  auto* a = Unit({1, 0, 1});
  auto* b = Unit({1, 0, 1});
  Steps(2);
  // Equal centres give no direction to push along, so one has to be picked. Only the distance is
  // checked, not which way they went.
  EXPECT_NEAR(FlatDistance(a, b), 1.f, 1e-4f);
}

TEST_F(Separation, ShapesUseTheirHorizontalRadius) {
  // Upright capsule of radius 0.5 scaled by 2 in x: radius 1; box 1 wide.
  auto* capGo = eng::GameObject::Create("cap");
  capGo->transform().SetLocalScale({2, 1, 1});
  auto* cap = capGo->AddComponent<eng::CapsuleCollider>();
  capGo->AddComponent<eng::Rigidbody>();
  auto* boxGo = eng::GameObject::Create("box");
  boxGo->transform().SetPosition({0, 0, 1.2f});
  auto* box = boxGo->AddComponent<eng::BoxCollider>();
  boxGo->AddComponent<eng::Rigidbody>();
  Steps(2);
  // Radius 1 plus half the box's width, 0.5. They start 1.2 apart and so overlap by 0.3.
  EXPECT_NEAR(FlatDistance(cap, box), 1.5f, 1e-4f);
}

TEST_F(Separation, CrowdSettlesWithoutAllocating) {
  std::vector<eng::SphereCollider*> units;
  // Six columns and five rows, 0.3 apart, so side neighbours start with an overlap of 0.7.
  for (int i = 0; i < 30; ++i) units.push_back(Unit({(i % 6) * 0.3f, 0, (i / 6) * 0.3f}));
  Steps(2);  // warm up
  {
    // Counts only within this block, leaving out the creation of the units and the first two
    // steps.
    test_alloc::Counter allocations;
    Steps(200);
    EXPECT_EQ(allocations.count(), 0u);
  }
  // The deepest overlap left between two units. A little is allowed, since parting one pair can
  // push its members into others.
  float worst = 0;
  for (size_t i = 0; i < units.size(); ++i)
    for (size_t j = i + 1; j < units.size(); ++j)
      worst = std::max(worst, 1.f - FlatDistance(units[i], units[j]));
  EXPECT_LT(worst, 0.01f);
}

}  // namespace
