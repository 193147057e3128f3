// Camera maths the input rays and world labels rely on: left-handed axes,
// rays through the centre and the edges, projection round trips, main camera.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

constexpr int kW = 540, kH = 1170;

float AngleDeg(const glm::vec3& a, const glm::vec3& b) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp.
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    // Set again for each test because some tests change the screen size, which outlives the
    // fixture.
    eng::Application::SetScreen(kW, kH);
  }
  eng::Camera* MakeCamera(const glm::vec3& pos, const glm::quat& rot, float fov = 60) {
    auto* obj = eng::GameObject::Create("cam");
    obj->transform().SetPosition(pos);
    obj->transform().SetRotation(rot);
    auto* c = obj->AddComponent<eng::Camera>();
    c->fieldOfView = fov;
    return c;
  }
  // Each test gets a new fixture and so a new engine; the main camera test counts on starting with
  // no cameras.
  eng::Engine engine;
};

struct Pose {
  const char* name;
  glm::vec3 position;
  // Degrees about x, y and z.
  glm::vec3 euler;
};
const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}},
    {"battle view", {0, 9.5f, -10.5f}, {42, 0, 0}},
    {"turned and rolled", {3, 2, -1}, {-20, 135, 10}},
};

TEST_F(CameraTest, CentreRayIsForwardAndEdgesFollowFovAndAspect) {
  for (const Pose& p : kPoses) {
    SCOPED_TRACE(p.name);
    eng::Camera* cam = MakeCamera(p.position, eng::Euler(p.euler), 50);
    const glm::vec3 fwd = cam->transform().forward();
    eng::Ray centre = cam->ScreenPointToRay({kW / 2.f, kH / 2.f});
    ExpectNear(centre.direction, fwd, 1e-4f, "centre direction");
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(centre.origin - p.position, fwd), cam->nearClipPlane, 1e-4f);

    const float halfV = 25.f;
    // The field of view is vertical, so the horizontal half angle comes from scaling the tangent
    // by the aspect, not the angle itself: tan 25 is 0.466, times 540/1170 gives 0.215, which is
    // about 12.1 degrees.
    const float halfH = glm::degrees(std::atan(std::tan(glm::radians(halfV)) * kW / kH));
    struct Edge {
      glm::vec2 pixel;
      float angle;
      glm::vec3 side;  // which way from forward, in the camera's frame
    } edges[] = {
        {{kW / 2.f, kH}, halfV, cam->transform().up()},
        {{kW / 2.f, 0}, halfV, -cam->transform().up()},
        {{kW, kH / 2.f}, halfH, cam->transform().right()},
        {{0, kH / 2.f}, halfH, -cam->transform().right()},
    };
    for (const Edge& e : edges) {
      eng::Ray r = cam->ScreenPointToRay(e.pixel);
      EXPECT_NEAR(AngleDeg(r.direction, fwd), e.angle, 1e-2f);
      // The angle has no sign, so a mirrored ray would pass the check above; the dot product with
      // `side` tells left from right and up from down.
      EXPECT_GT(glm::dot(r.direction, e.side), 0.f) << "edge ray leans the wrong way";
      EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
    }
    // The top-right corner leans both up and right.
    eng::Ray corner = cam->ScreenPointToRay({kW, kH});
    EXPECT_GT(glm::dot(corner.direction, cam->transform().up()), 0.f);
    EXPECT_GT(glm::dot(corner.direction, cam->transform().right()), 0.f);
    cam->gameObject().SetActive(false);
  }
}

TEST_F(CameraTest, LeftHandedScreenAxes) {
  // Looking along +z from the origin: +x is to the right, +y up on screen.
  eng::Camera* cam = MakeCamera({0, 0, 0}, glm::quat(1, 0, 0, 0));
  // With the default 60 degree view, half the screen height covers 5.77 units at depth 10. One
  // unit is then 585 / 5.77, about 101 pixels, so this lands near x = 371.
  glm::vec3 right = cam->WorldToScreenPoint({1, 0, 10});
  glm::vec3 up = cam->WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, kW / 2.f);
  EXPECT_NEAR(right.y, kH / 2.f, 1e-3f);
  EXPECT_GT(up.y, kH / 2.f);
  // z is the distance along the camera's forward axis in world units, not a 0 to 1 depth value.
  EXPECT_NEAR(up.z, 10.f, 1e-4f);
  // Behind the camera the depth is negative, so labels there can be hidden.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.f);
}

TEST_F(CameraTest, WorldToScreenRoundTrips) {
  eng::Camera* cam = MakeCamera({0, 9.5f, -10.5f}, eng::Euler(42, 0, 0));
  const glm::vec3 points[] = {{0, 0, 0}, {2.5f, 0, 3}, {-2, 1.5f, -1}, {0.3f, 4, 8}, {-6, 0, 20}};
  for (const glm::vec3& p : points) {
    glm::vec3 s = cam->WorldToScreenPoint(p);
    ASSERT_GT(s.z, 0.f);
    // The depth in `s.z` is what lets a pixel be turned back into one point, so the whole vector
    // is passed on.
    ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f, "screen to world");
    // The ray through that pixel passes through the point (what picking needs).
    eng::Ray r = cam->ScreenPointToRay({s.x, s.y});
    // The direction has length 1, so `t` is the distance from the ray's origin to its closest
    // approach to `p`. GetPoint(t) equals `p` only if the ray really passes through it.
    float t = glm::dot(p - r.origin, r.direction);
    ExpectNear(r.GetPoint(t), p, 2e-3f, "ray through the pixel");
  }
}

TEST_F(CameraTest, ScreenSizeChangesTheAspect) {
  eng::Camera* cam = MakeCamera({0, 0, 0}, glm::quat(1, 0, 0, 0), 60);
  glm::vec3 narrow = cam->WorldToScreenPoint({1, 0, 5});
  // The camera is not touched: its aspect has to follow the screen size at the time of the call.
  eng::Application::SetScreen(kH, kW);  // landscape
  EXPECT_NEAR(cam->aspect(), float(kH) / kW, 1e-5f);
  // At depth 5 the sideways offset is about 203 of 1170 pixels before the change and 94 of 540
  // after it, 0.173 of the height both times.
  glm::vec3 wide = cam->WorldToScreenPoint({1, 0, 5});
  // The same vertical fov: sideways offsets scale with the screen height.
  EXPECT_NEAR((narrow.x - kW / 2.f) / kH, (wide.x - kH / 2.f) / kW, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTaggedThenFirstEnabled) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Camera* a = MakeCamera({0, 0, 0}, glm::quat(1, 0, 0, 0));
  eng::Camera* b = MakeCamera({0, 0, 0}, glm::quat(1, 0, 0, 0));
  // With no tagged camera, the one created first wins.
  EXPECT_EQ(eng::Camera::main(), a);
  b->tagMain = true;
  EXPECT_EQ(eng::Camera::main(), b);
  // The tag does not help a disabled camera, so the choice falls back to `a`.
  b->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), a);
  // Deactivating the object must rule a camera out just as disabling the component does.
  a->gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  b->SetEnabled(true);
  EXPECT_EQ(eng::Camera::main(), b);
}

TEST_F(CameraTest, DegenerateSettingsStayFinite) {
  // Each setting here could end in a division by zero or a reversed range: no view angle, a near
  // plane at 0, a far plane behind it and a screen without area. Only finite results are asked
  // for, not meaningful ones.
  eng::Camera* cam = MakeCamera({0, 0, 0}, glm::quat(1, 0, 0, 0), 0);
  cam->nearClipPlane = 0;
  cam->farClipPlane = -1;
  eng::Application::SetScreen(0, 0);
  glm::mat4 p = cam->projectionMatrix();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
  eng::Ray r = cam->ScreenPointToRay({0, 0});
  EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.direction.y));
}

}  // namespace
