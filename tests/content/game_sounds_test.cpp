// The game's synthesised sounds: one-shots with headroom and clean edges.
#include "content/scenes/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float m = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) m = std::max(m, std::abs(s[i]));
  return m;
}

TEST(GameSounds, ShortAudibleClickFreeAndUniquelyNamed) {
  auto clips = content::GameSounds();
  std::set<std::string> names;
  for (const auto& c : clips) {
    SCOPED_TRACE(c->name);
    names.insert(c->name);
    EXPECT_GE(c->length(), 0.03f);
    EXPECT_LE(c->length(), 1.5f);  // one-shots, not music
    float peak = Peak(c->samples, 0, c->samples.size());
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.8f);  // headroom for overlaps
    // Ramps in from silence (a millisecond attack) and fades out fully.
    EXPECT_LT(Peak(c->samples, 0, 4), 0.1f);
    EXPECT_LT(Peak(c->samples, c->samples.size() - 16, c->samples.size()), 0.05f);
  }
  EXPECT_EQ(names.size(), clips.size()) << "clip names must be unique";
  // Victory and defeat read as endings: longer than the interface ticks.
  auto len = [&](const char* n) {
    for (auto& c : clips)
      if (c->name == n) return c->length();
    return 0.f;
  };
  EXPECT_GT(len("victory"), 4 * len("button"));
  EXPECT_GT(len("defeat"), 4 * len("button"));
}

}  // namespace
