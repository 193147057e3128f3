// Ray casts against every shape, with placement, masks and filtering.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"

namespace {

using eng::Physics;
using eng::Ray;
using eng::RaycastHit;

// Casts rays at colliders and checks which one is hit, where and with what normal. The shape table
// builds one collider per case in an engine of its own; the RaycastWorld tests line up unit boxes
// along +z in a shared engine and check which of them is chosen. Distances, points and normals are
// compared within this tolerance because rotations and roots round.
constexpr float kEps = 1e-4f;

// Sets the whole placement before the caller adds a collider. An engine must already exist, which
// is why the table below calls this only from its deferred builders.
eng::GameObject* Place(const char* name, glm::vec3 pos, glm::vec3 euler = {0, 0, 0},
                       glm::vec3 scale = {1, 1, 1}) {
  auto* go = eng::GameObject::Create(name);
  go->transform().SetPosition(pos);
  go->transform().SetLocalEulerAngles(euler);
  go->transform().SetLocalScale(scale);
  return go;
}

struct ShapeCase {
  const char* name;
  // Called inside the loop, after that case's engine exists, not when the table is built.
  std::function<eng::Collider*()> make;
  Ray ray;
  bool hits;
  float distance;
  // Left at zero, it means only the normal's length is checked.
  glm::vec3 normal;
};

TEST(RaycastShapes, EachShapeWithRotationAndScale) {
  const glm::vec3 fwd(0, 0, 1);
  const ShapeCase cases[] = {
      {"unit box ahead",
       [] {
         // The default box is 1 wide, so its near face lies at 10 - 0.5 = 9.5.
         return Place("b", {0, 0, 10})->AddComponent<eng::BoxCollider>();
       },
       {{0, 0, 0}, fwd},
       true,
       9.5f,
       {0, 0, -1}},
      {"box stretched along x then turned to lie along z",
       [] {
         // Scale applies along the box's own x before the turn, so its half length of 1 ends up
         // along z: 10 - 1 = 9. Scaling after the turn would give 9.5.
         return Place("b", {0, 0, 10}, {0, 90, 0}, {2, 1, 1})->AddComponent<eng::BoxCollider>();
       },
       {{0, 0, 0}, fwd},
       true,
       9.f,
       {0, 0, -1}},
      {"box with offset centre and size, hit from above",
       [] {
         auto* b = Place("b", {1, 0, 0})->AddComponent<eng::BoxCollider>();
         // The top face is at -1 + 0.25 = -0.75, which is 10.75 below the ray's start. The ray's x
         // of 1.5 lies within the box's -1 to 3.
         b->center = {0, -1, 0};
         b->size = {4, 0.5f, 4};
         return b;
       },
       {{1.5f, 10, 0}, {0, -1, 0}},
       true,
       10.75f,
       {0, 1, 0}},
      {"box turned 45 degrees is hit on the face beside its front edge",
       [] {
         // The front edge stands half a diagonal, 0.7071, before the centre. The face recedes by
         // as much as x grows, so at x = 0.2 it is hit at 9.2929 + 0.2 = 9.4929.
         return Place("b", {0, 0, 10}, {0, 45, 0})->AddComponent<eng::BoxCollider>();
       },
       {{0.2f, 0, 0}, fwd},
       true,
       10.f - 0.70710678f + 0.2f,
       {0.70710678f, 0, -0.70710678f}},
      {"box passed beside",
       [] {
         return Place("b", {2, 0, 10})->AddComponent<eng::BoxCollider>();
       },
       {{0, 0, 0}, fwd},
       false,
       0,
       {}},
      {"sphere scaled uses its largest axis",
       [] {
         // Radius 0.5 times the largest scale, 3, gives 1.5, although the stretched axis is not
         // the ray's: 10 - 1.5 = 8.5.
         return Place("s", {0, 0, 10}, {0, 0, 0}, {1, 3, 1})->AddComponent<eng::SphereCollider>();
       },
       {{0, 0, 0}, fwd},
       true,
       8.5f,
       {0, 0, -1}},
      {"sphere centre follows the rotation",
       [] {
         // The turned centre lies at z = 12, so the surface is met at 11.5.
         auto* s = Place("s", {0, 0, 10}, {0, 90, 0})->AddComponent<eng::SphereCollider>();
         s->center = {-2, 0, 0};  // local -x turns into world +z
         return s;
       },
       {{0, 0, 0}, fwd},
       true,
       11.5f,
       {0, 0, -1}},
      {"sphere behind the ray",
       [] {
         return Place("s", {0, 0, -10})->AddComponent<eng::SphereCollider>();
       },
       {{0, 0, 0}, fwd},
       false,
       0,
       {}},
      {"capsule along x turned to lie along z, hit on its cap",
       [] {
         auto* c = Place("c", {0, 0, 10}, {0, 90, 0})->AddComponent<eng::CapsuleCollider>();
         // Direction 0 is the local x axis. Height includes both caps, so the tip is 2 from the
         // centre and is hit at 10 - 2 = 8.
         c->direction = 0;
         c->height = 4;
         return c;
       },
       {{0, 0, 0}, fwd},
       true,
       8.f,
       {0, 0, -1}},
      {"capsule lying along z, hit on its side",
       [] {
         auto* c = Place("c", {0, 0, 10})->AddComponent<eng::CapsuleCollider>();
         // Direction 2 is the z axis. The straight part runs from 8.5 to 11.5, so a ray at z =
         // 10.5 meets the side, not a cap, at x = -0.5.
         c->direction = 2;
         c->height = 4;
         return c;
       },
       {{-5, 0, 10.5f}, {1, 0, 0}},
       true,
       4.5f,
       {-1, 0, 0}},
      {"upright capsule stretched in y grows in height only",
       [] {
         // Height 2 doubles to 4 while the radius stays 0.5, so the top is at y = 2 and is hit
         // after 8.
         return Place("c", {0, 0, 0}, {0, 0, 0}, {1, 2, 1})->AddComponent<eng::CapsuleCollider>();
       },
       {{0, 10, 0}, {0, -1, 0}},
       true,
       8.f,
       {0, 1, 0}},
      {"upright capsule widened in x becomes a ball",
       [] {
         // The radius grows to 1.5, and a height of 2 is less than the diameter of 3, so only a
         // ball is left. At y = 0.4 its half chord is sqrt(2.25 - 0.16), about 1.446, and the hit
         // comes at about 8.554.
         return Place("c", {0, 0, 0}, {0, 0, 0}, {3, 1, 1})->AddComponent<eng::CapsuleCollider>();
       },
       {{-10, 0.4f, 0}, {1, 0, 0}},
       true,
       10.f - std::sqrt(1.5f * 1.5f - 0.16f),
       {}},
      {"capsule passed above",
       [] {
         return Place("c", {0, 0, 10})->AddComponent<eng::CapsuleCollider>();
       },
       {{0, 1.6f, 0}, fwd},
       false,
       0,
       {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case keeps earlier colliders out of the way.
    eng::Engine engine;
    eng::Collider* col = c.make();
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, Physics::kInfinity, Physics::kAllLayers, hit), c.hits);
    if (!c.hits) {
      EXPECT_EQ(hit.collider, nullptr);
      continue;
    }
    EXPECT_EQ(hit.collider, col);
    EXPECT_NEAR(hit.distance, c.distance, kEps);
    glm::vec3 expectPoint = c.ray.origin + glm::normalize(c.ray.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expectPoint), 0, kEps);
    EXPECT_NEAR(glm::length(hit.normal), 1, kEps);
    if (glm::length(c.normal) > 0) {
      EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, kEps);
    }
  }
}

class RaycastWorld : public ::testing::Test {
 protected:
  eng::Engine engine;
  const Ray ahead{{0, 0, 0}, {0, 0, 1}};
  eng::BoxCollider* BoxAt(float z, int layer = 0) {
    auto* go = Place("box", {0, 0, z});
    go->SetLayer(layer);
    return go->AddComponent<eng::BoxCollider>();
  }
  // Returns null for a miss, so tests can compare the result with the collider they expect.
  eng::Collider* Cast(float maxDistance = Physics::kInfinity, int mask = Physics::kAllLayers) {
    RaycastHit hit;
    return Physics::Raycast(ahead, maxDistance, mask, hit) ? hit.collider : nullptr;
  }
};

TEST_F(RaycastWorld, NearestOfSeveralWhateverTheOrder) {
  BoxAt(30);
  // Created second of three, so taking the first or the last one found would fail.
  auto* near = BoxAt(5);
  BoxAt(12);
  EXPECT_EQ(Cast(), near);
}

TEST_F(RaycastWorld, LayerMaskFilters) {
  BoxAt(5, 0);
  auto* pick = BoxAt(10, 8);
  // Bit n of the mask selects layer n, so the nearer box on layer 0 is passed over.
  EXPECT_EQ(Cast(Physics::kInfinity, 1 << 8), pick);
  EXPECT_EQ(Cast(Physics::kInfinity, 1 << 9), nullptr);
  EXPECT_NE(Cast(Physics::kInfinity, Physics::kAllLayers), pick);
  // The default mask skips the ignore-raycast layer only.
  auto* ignored = BoxAt(1, Physics::kIgnoreRaycastLayer);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ahead, hit));
  EXPECT_NE(hit.collider, ignored);
}

TEST_F(RaycastWorld, MaxDistanceAndBadRays) {
  BoxAt(10);
  // The near face is at 9.5 and the limit is inclusive: 9.4 falls short, 9.5 reaches.
  EXPECT_EQ(Cast(9.4f), nullptr);
  EXPECT_NE(Cast(9.5f), nullptr);
  RaycastHit hit;
  // A direction of zero length, a negative limit and a NaN limit all count as misses.
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, Physics::kInfinity, -1, hit));
  EXPECT_FALSE(Physics::Raycast(ahead, -1.f, -1, hit));
  EXPECT_FALSE(Physics::Raycast(ahead, NAN, -1, hit));
  // An unnormalised direction still reports world distances.
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 7}}, Physics::kInfinity, -1, hit));
  // In units of the given direction this would be 9.5 / 7, about 1.36.
  EXPECT_NEAR(hit.distance, 9.5f, kEps);
}

TEST_F(RaycastWorld, RayFromInsideSkipsThatCollider) {
  auto* around = BoxAt(0);
  // Now spans -2 to 2 around the ray's start; its exit face at z = 2 must not count as a hit.
  around->size = {4, 4, 4};
  auto* beyond = BoxAt(10);
  EXPECT_EQ(Cast(), beyond);
}

TEST_F(RaycastWorld, TriggersAreHitUnlessAsked) {
  auto* trigger = BoxAt(5);
  trigger->isTrigger = true;
  auto* solid = BoxAt(10);
  EXPECT_EQ(Cast(), trigger);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ahead, Physics::kInfinity, -1, hit, /*hitTriggers=*/false));
  EXPECT_EQ(hit.collider, solid);
}

TEST_F(RaycastWorld, DisabledInactiveAndDestroyedAreIgnored) {
  // Each box to be ignored stands nearer than the last one, so a single one wrongly hit would be
  // returned instead.
  auto* disabled = BoxAt(2);
  auto* inactive = BoxAt(4);
  auto* parentOff = BoxAt(6);
  auto* gone = BoxAt(8);
  auto* last = BoxAt(10);
  disabled->SetEnabled(false);
  inactive->gameObject().SetActive(false);
  // parentOff stays active itself and is hidden only through its parent.
  auto* parent = eng::GameObject::Create("parent");
  parentOff->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  eng::GameObject::Destroy(&gone->gameObject());
  // The cast comes after a full frame, so this does not say whether a destroyed object can still
  // be hit before one.
  engine.Step(0.02f);
  EXPECT_EQ(Cast(), last);
  // Back on, found again.
  parent->SetActive(true);
  EXPECT_EQ(Cast(), parentOff);
  disabled->SetEnabled(true);
  EXPECT_EQ(Cast(), disabled);
}

TEST_F(RaycastWorld, ColliderFollowsItsObject) {
  auto* box = BoxAt(10);
  // No step runs between the move and the cast, so the cast must use the current transform.
  box->transform().SetPosition({0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ahead, hit));
  EXPECT_NEAR(hit.distance, 2.5f, kEps);
  box->transform().SetPosition({5, 0, 3});
  EXPECT_FALSE(Physics::Raycast(ahead, hit));
}

}  // namespace
