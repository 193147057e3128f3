// Transforms: world/local placement under rotated and scaled parents, Euler
// helpers (z, then x, then y; degrees) and LookRotation in a left-handed
// world (+x right, +y up, +z forward).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core_fixture.h"

namespace core_test {
namespace {

using TransformTest = EngineTest;

// Default tolerance for each component in Near, to absorb float rounding from the trigonometry and
// the parent chain.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& got, const glm::vec3& want, float eps = kEps) {
  // Compares the components one by one, not by distance. A NaN component fails, since comparisons
  // with NaN are false.
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(eps))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}
// Same rotation (q and -q are the same).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  // Normalizing first keeps the quaternions' lengths out of the result. The dot product is then
  // the cosine of half the angle between the rotations, so the limit of 1 - 1e-5 allows about half
  // a degree.
  float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1 - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d;
}

TEST_F(TransformTest, ChildPlacementUnderRotatedScaledParent) {
  auto* parent = eng::GameObject::Create("parent");
  parent->transform().SetLocalPosition({1, 2, 3});
  parent->transform().SetLocalRotation(eng::Euler(0, 90, 0));  // +x turns to -z
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = eng::GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});

  // Scale first, then rotation, then translation: (1,0,0) doubles to (2,0,0), the yaw turns it to
  // (0,0,-2), and adding (1,2,3) gives (1,2,1).
  EXPECT_TRUE(Near(child->transform().position(), {1, 2, 1}));
  EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(child->transform().forward(), {1, 0, 0}));

  // World writes land back in local space.
  child->transform().SetPosition({5, 2, 3});
  // The way back undoes those steps in reverse: (5,2,3) minus (1,2,3) is (4,0,0), undoing the yaw
  // gives (0,0,4), and halving gives (0,0,2).
  EXPECT_TRUE(Near(child->transform().localPosition(), {0, 0, 2}));
  EXPECT_TRUE(Near(child->transform().position(), {5, 2, 3}));
  child->transform().SetRotation(eng::Euler(0, 0, 0));
  // No world rotation under a parent yawed by 90 degrees means a local yaw of -90.
  EXPECT_TRUE(SameRotation(child->transform().localRotation(), eng::Euler(0, -90, 0)));
  EXPECT_TRUE(Near(child->transform().forward(), {0, 0, 1}));

  // With the child at (5,2,3), unrotated and at world scale 2, this point goes to (6,0,11) and has
  // to come back unchanged.
  const glm::vec3 p{0.5f, -1.f, 4.f};
  EXPECT_TRUE(
      Near(child->transform().InverseTransformPoint(child->transform().TransformPoint(p)), p));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  auto* parent = eng::GameObject::Create("parent");
  parent->transform().SetPositionAndRotation({10, 0, 0}, eng::Euler(0, 180, 0));
  parent->transform().SetLocalScale({2, 1, 1});
  auto* a = eng::GameObject::Create("a");
  a->transform().SetPositionAndRotation({1, 1, 1}, eng::Euler(0, 30, 0));
  auto* b = eng::GameObject::Create("b");
  b->transform().SetLocalPosition({1, 1, 1});

  // Passing true keeps the world placement, so the local values are recomputed against the turned
  // and stretched parent.
  a->transform().SetParent(&parent->transform(), true);
  EXPECT_TRUE(Near(a->transform().position(), {1, 1, 1}));
  EXPECT_TRUE(SameRotation(a->transform().rotation(), eng::Euler(0, 30, 0)));
  EXPECT_TRUE(Near(a->transform().lossyScale(), {1, 1, 1}));

  b->transform().SetParent(&parent->transform(), false);
  EXPECT_TRUE(Near(b->transform().localPosition(), {1, 1, 1}));
  // Passing false keeps the local values, so the object moves in the world: (1,1,1) is scaled to
  // (2,1,1), turned by 180 degrees to (-2,1,-1), and shifted by 10 to (8,1,-1).
  EXPECT_TRUE(Near(b->transform().position(), {8, 1, -1}));

  a->transform().SetParent(nullptr, true);
  // Without a parent, local and world are the same, so this shows that detaching did not move the
  // object.
  EXPECT_TRUE(Near(a->transform().localPosition(), {1, 1, 1}));

  // A mirrored parent keeps the child's world size and flips its local one.
  auto* mirror = eng::GameObject::Create("mirror");
  mirror->transform().SetLocalScale({-1, 2, 1});
  a->transform().SetLocalScale({1, 1, 1});
  a->transform().SetParent(&mirror->transform(), true);
  // World scale divided by the parent's, per axis: 1/-1 is -1, 1/2 is 0.5 and 1/1 is 1.
  // Multiplying back gives the world scale of 1 below.
  EXPECT_TRUE(Near(a->transform().localScale(), {-1, 0.5f, 1}));
  EXPECT_TRUE(Near(a->transform().lossyScale(), {1, 1, 1}));
}

TEST_F(TransformTest, EulerAxesFollowTheLeftHandedConvention) {
  struct Case {
    glm::vec3 euler, axis, want;
  };
  // Each case turns an axis perpendicular to the rotation, so a flipped sign convention would
  // yield the opposite vector and fail.
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll left
      {{0, -90, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(eng::Euler(c.euler) * c.axis, c.want))
        << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;

  // z first, then x, then y.
  const glm::quat composed = eng::Euler(0, 45, 0) * eng::Euler(30, 0, 0) * eng::Euler(0, 0, 60);
  // A quaternion product applies its rightmost factor first, so the y * x * z product above turns
  // about z, then x, then y.
  EXPECT_TRUE(SameRotation(eng::Euler(30, 45, 60), composed));
}

TEST_F(TransformTest, ToEulerRoundTripsIntoZeroTo360) {
  // At a pitch of 90 or -90, yaw and roll turn about the same line, so many angle pairs give one
  // rotation. A pitch such as 179 can also come back as different angles. The loop therefore
  // compares rotations, not angles.
  const glm::vec3 cases[] = {{0, 0, 0},      {30, 45, 60}, {-30, 0, 0},  {10, 200, 350},
                             {89.9f, 10, 5}, {90, 40, 0},  {-90, 0, 20}, {45, -135, -45},
                             {0, 359.9f, 0}, {179, 1, 181}};
  for (const glm::vec3& e : cases) {
    glm::vec3 back = eng::ToEuler(eng::Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      // The upper bound is strict: a tiny negative angle plus 360 can round to exactly 360 in
      // float and has to come back as less.
      EXPECT_LT(back[i], 360.f);
    }
    EXPECT_TRUE(SameRotation(eng::Euler(back), eng::Euler(e)))
        << "euler " << e.x << "," << e.y << "," << e.z;
  }
  EXPECT_TRUE(Near(eng::ToEuler(eng::Euler(-30, 0, 0)), {330, 0, 0}));
  // Here the angles themselves must return, since the pitch is well inside the range of -90 to 90.
  // The tolerance is wider because these are degrees, recovered from a quaternion.
  EXPECT_TRUE(Near(eng::ToEuler(eng::Euler(20, 45, 60)), {20, 45, 60}, 1e-3f));

  auto* o = eng::GameObject::Create("o");
  o->transform().SetLocalEulerAngles({0, 270, 0});
  // The object has no parent, so the local angles just set are also its world angles.
  EXPECT_TRUE(Near(o->transform().eulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST_F(TransformTest, LookRotationPointsForwardAndKeepsUpUpward) {
  struct Case {
    glm::vec3 forward, right, up;
  };
  // Sine and cosine of 45 degrees, the size of each nonzero component in a diagonal unit vector.
  const float h = std::sqrt(0.5f);
  // The right vector follows from world up cross forward, and the up vector from forward cross
  // right. For forward (1,0,1) the first gives (1,0,-1), which normalizes to (h,0,-h).
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{-3, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // length does not matter
      {{1, 0, 1}, {h, 0, -h}, {0, 1, 0}},
      {{0, -1, 1}, {1, 0, 0}, {0, h, h}},  // looking down at 45 degrees
  };
  for (const Case& c : cases) {
    glm::quat q = eng::LookRotation(c.forward);
    // Checking forward alone would leave the roll about it open, so right and up are checked as
    // well.
    EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), glm::normalize(c.forward)));
    EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), c.right));
    EXPECT_TRUE(Near(q * glm::vec3(0, 1, 0), c.up));
  }
  // Degenerate inputs still give a valid rotation.
  EXPECT_TRUE(SameRotation(eng::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)));
  // Forward is parallel to world up here, so their cross product is zero and gives no right
  // vector. The test asks just for the direction and unit length and leaves the roll open.
  glm::quat straightUp = eng::LookRotation({0, 1, 0});
  EXPECT_TRUE(Near(straightUp * glm::vec3(0, 0, 1), {0, 1, 0}));
  EXPECT_NEAR(glm::length(straightUp), 1.f, 1e-5f);
}

TEST_F(TransformTest, LookAtUnderARotatedParentFacesTheWorldTarget) {
  auto* parent = eng::GameObject::Create("parent");
  parent->transform().SetLocalRotation(eng::Euler(0, 90, 0));
  parent->transform().SetLocalPosition({0, 0, 5});
  auto* eye = eng::GameObject::Create("eye", &parent->transform());
  // The eye sits at its parent's origin, world (0,0,5), so the target lies along world -z. LookAt
  // has to take the parent's yaw out of the local rotation; storing the world rotation as local
  // would leave the eye facing (-1,0,0).
  eye->transform().LookAt({0, 0, 0});
  EXPECT_TRUE(Near(eye->transform().forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(eye->transform().up(), {0, 1, 0}));
}

}  // namespace
}  // namespace core_test
