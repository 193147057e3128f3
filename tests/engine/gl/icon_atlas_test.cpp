// Icon registry and atlas: registration order and replacement, a stale atlas
// after a new icon, and the edge-only bake equal to the every-pixel bake.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gl/ui_icons.h"
#include "engine/ui/icon_shape.h"

namespace {

using namespace eng::ui::sdf;
using eng::gl::IconAtlas;

eng::ui::IconShape Dot(const char* name, float radius) {
  return {name, {{[radius](glm::vec2 p) { return Circle(p, {0, 0}, radius); }, 1.f}}};
}

TEST(IconAtlas, FollowsTheRegistryAndGoesStaleOnANewIcon) {
  eng::Log::SetQuiet(true);
  eng::ui::RegisterIcon(Dot("test_dot", 0.5f));
  eng::ui::RegisterIcon(Dot("test_big", 0.9f));
  IconAtlas atlas;
  glm::vec4 dot, big;
  ASSERT_TRUE(atlas.Find("test_dot", dot));
  ASSERT_TRUE(atlas.Find("test_big", big));
  EXPECT_NE(dot, big);
  EXPECT_FALSE(atlas.Find("test_none", dot));
  EXPECT_FALSE(atlas.stale());

  // Same name again replaces in place: the atlas cell stays, the bake is stale.
  const size_t count = eng::ui::RegisteredIcons().size();
  eng::ui::RegisterIcon(Dot("test_dot", 0.2f));
  EXPECT_EQ(eng::ui::RegisteredIcons().size(), count);
  EXPECT_TRUE(atlas.stale());
  IconAtlas again;
  glm::vec4 moved;
  ASSERT_TRUE(again.Find("test_dot", moved));
  EXPECT_EQ(moved, dot);

  // Nameless or empty icons are refused and change nothing.
  const uint64_t generation = eng::ui::IconsGeneration();
  eng::ui::RegisterIcon({"", Dot("x", 1).layers});
  eng::ui::RegisterIcon({"test_empty", {}});
  EXPECT_EQ(eng::ui::IconsGeneration(), generation);
  EXPECT_FALSE(IconAtlas().Find("test_empty", moved));
}

TEST(IconAtlas, EdgeOnlyBakeEqualsEveryPixelForOverlappingLayers) {
  // Layers that cover, cross and hide one another, a thin ring and a rotated
  // box: every path of the edge-only baker.
  const Rotation tilt(30.f);
  eng::ui::RegisterIcon({"test_stack",
                         {{[](glm::vec2 p) {
                             return Box(p, {0, 0}, {0.9f, 0.9f}, 0.1f);
                           },
                           0.6f},
                          {[](glm::vec2 p) {
                             return Circle(p, {0.2f, 0.1f}, 0.5f);
                           },
                           1.f},
                          {[](glm::vec2 p) {
                             return Ring(p, {0, 0}, 0.7f, 0.02f);
                           },
                           0.3f},
                          {[tilt](glm::vec2 p) {
                             return Box(tilt(p), {0, -0.5f}, {0.6f, 0.08f}, 0.02f);
                           },
                           0.9f},
                          {[](glm::vec2 p) {
                             return Star(p, {-0.4f, 0.4f}, 0.3f, 0.5f);
                           },
                           0.8f}}});
  IconAtlas fast, exact(IconAtlas::Bake::EveryPixel);
  ASSERT_EQ(fast.pixels().size(), exact.pixels().size());
  size_t differing = 0;
  for (size_t i = 0; i < fast.pixels().size(); ++i)
    differing += fast.pixels()[i] != exact.pixels()[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace

TEST(IconAtlas, MipLevelsHalveToOnePixelAndAverageTheirBlocks) {
  eng::ui::RegisterIcon(Dot("test_mip", 0.7f));
  IconAtlas atlas;
  int size = atlas.size();
  const std::vector<uint8_t>* above = &atlas.pixels();
  for (const auto& level : atlas.mips()) {
    const int half = size / 2;
    ASSERT_EQ(level.size(), size_t(half) * half * 4);
    // Every texel of a row through the middle: the rounded mean of its block.
    const int y = half / 2;
    for (int x = 0; x < half; ++x)
      for (int k = 0; k < 4; ++k) {
        auto at = [&](int sx, int sy) { return int((*above)[(size_t(sy) * size + sx) * 4 + k]); };
        const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                        at(2 * x + 1, 2 * y + 1);
        ASSERT_EQ(int(level[(size_t(y) * half + x) * 4 + k]), (sum + 2) / 4) << size << " " << x;
      }
    above = &level;
    size = half;
  }
  EXPECT_EQ(size, 1);
}
