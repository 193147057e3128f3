// The game's icons: every name the HUD and cards use is registered, and each
// field keeps to the distance bound the edge-only bake relies on (its bake
// equals the every-pixel bake).
#include "content/hud/icons.h"

#include <gtest/gtest.h>

#include "engine/gl/ui_icons.h"

namespace {

TEST(GameIcons, AllRegisteredAndBakedExactlyNearTheirEdges) {
  content::RegisterIcons();
  eng::gl::IconAtlas fast, exact(eng::gl::IconAtlas::Bake::EveryPixel);
  glm::vec4 uv;
  for (const char* name : {"coin",  "lock",  "star",  "gear",  "settings",  "gift",  "card",
                           "sword", "dino",  "arrow", "play",  "ad",        "check", "close",
                           "plus",  "heart", "hand",  "sound", "sound_off", "trophy"})
    EXPECT_TRUE(fast.Find(name, uv)) << name;
  size_t differing = 0;
  for (size_t i = 0; i < fast.pixels().size(); ++i)
    differing += fast.pixels()[i] != exact.pixels()[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace
