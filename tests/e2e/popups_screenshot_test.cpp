// The play scene's guidance and small popups drawn under Xvfb: the consent
// prompt, the tutorial's hand on the dimmed field, the daily-gift calendar,
// the rating prompt and the settings popup, each found by its colours in a
// scripted screenshot.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "content/hud/hud_widgets.h"
#include "tests/e2e/windowed_fixture.h"

namespace {

using e2e::Image;

// Pixels in [x0, x1) x [y0, y1) (top-left origin, fractions of the picture)
// within `tolerance` of `colour`.
int CountNear(const Image& img, glm::ivec3 colour, glm::vec2 from, glm::vec2 to,
              int tolerance = 30) {
  int n = 0;
  for (int y = int(from.y * img.h); y < int(to.y * img.h); ++y)
    for (int x = int(from.x * img.w); x < int(to.x * img.w); ++x) {
      n += e2e::Distance(img.At(x, y), colour) <= tolerance;
    }
  return n;
}

// Mean brightness of a region, 0..255.
float Brightness(const Image& img, glm::vec2 from, glm::vec2 to) {
  double sum = 0;
  int n = 0;
  for (int y = int(from.y * img.h); y < int(to.y * img.h); y += 2)
    for (int x = int(from.x * img.w); x < int(to.x * img.w); x += 2, ++n) {
      glm::ivec3 c = img.At(x, y);
      sum += (c.r + c.g + c.b) / 3.0;
    }
  return n ? float(sum / n) : 0.f;
}

// Interface colours, from the HUD's palette.
namespace palette = content::hud;
const glm::ivec3 kGreen = e2e::Rgb8(palette::kGreen), kBlue = e2e::Rgb8(palette::kBlue),
                 kGold = e2e::Rgb8(palette::kGold), kTileGold = e2e::Rgb8(palette::kTileGold),
                 kPurple = e2e::Rgb8(palette::kPurple);

class PopupsScreenshot : public e2e::WindowedFixture {
 protected:
  PopupsScreenshot() : WindowedFixture("fc_popup_shots") {}
  // One windowed launch with its own data dir; the script's screenshots are
  // written as dir/<name>.png.
  void Run(const std::string& name, const std::string& prefs, const std::string& steps) {
    const std::string script = WriteScript(
        R"({"prefs": )" + prefs +
            R"(, "clock": "2024-03-04 10:00:00", "steps": [{"frames": 40}, )" + steps + "]}",
        name + ".json");
    std::string err;
    const int code = RunWindowed(
        "1280x1400",
        {"--scene", "GamePlay", "--data-dir", dir / ("data_" + name), "--seed", "1",
         // No banner fills: the HUD's bottom edge shows whole.
         "--ads", R"({"fill": {"banner": false}})", "--window", "540x1170", "--script", script},
        err);
    ASSERT_EQ(code, 0) << err;
  }
  Image Load(const std::string& name) { return Shot(name, 540, 1170); }
};

const char* kPlayed = R"({"is_cache_irc_consent": 1, "tutorial_step": 3, "is_first_opened": 1)";

TEST_F(PopupsScreenshot, ConsentPromptAndTutorialHand) {
  Run("consent", "{}",
      ShotStep("consent") + R"(, {"press": "btnYes"}, {"wait": 0.6}, )" +
          ShotStep("consentAnswered"));
  Image consent = Load("consent"), answered = Load("consentAnswered");
  if (consent.w == 0 || answered.w == 0) return;
  // The blue title ribbon in the upper half and the green Yes button below it.
  EXPECT_GT(CountNear(consent, kBlue, {0.1f, 0.15f}, {0.9f, 0.35f}), 3000);
  EXPECT_GT(CountNear(consent, kGreen, {0.5f, 0.6f}, {0.95f, 0.8f}), 3000);
  EXPECT_LT(CountNear(answered, kBlue, {0.1f, 0.15f}, {0.9f, 0.35f}), 300) << "still shown";

  Run("tutorial", R"({"is_cache_irc_consent": 1, "tutorial_step": 1, "is_first_opened": 1})",
      ShotStep("hand") + R"(, {"press": "btnSpawnCharCoin"}, {"wait": 0.6}, )" + ShotStep("hint"));
  Image hand = Load("hand"), hint = Load("hint");
  if (hand.w == 0 || hint.w == 0) return;
  // The gold ring around the warrior button at the bottom right.
  EXPECT_GT(CountNear(hand, kGold, {0.6f, 0.8f}, {1.f, 1.f}), 1500);
  EXPECT_LT(CountNear(hint, kGold, {0.6f, 0.8f}, {1.f, 1.f}), 800) << "ring still shown";
  // The backdrop dims the player's grid while the hand points.
  EXPECT_LT(Brightness(hand, {0.1f, 0.55f}, {0.9f, 0.7f}),
            0.6f * Brightness(hint, {0.1f, 0.55f}, {0.9f, 0.7f}));
}

TEST_F(PopupsScreenshot, DailyGiftRatingAndSettings) {
  Run("gift", std::string(kPlayed) + R"(, "lv": 4, "is_show_rate": 1})",
      // A wait: the popup's MREC is shown and the panel moved clear of it.
      R"({"wait": 1}, )" + ShotStep("gift") + R"(, {"press": "btnClaim"}, {"frames": 10}, )" +
          ShotStep("giftClaimed"));
  Image gift = Load("gift"), claimed = Load("giftClaimed");
  if (gift.w == 0 || claimed.w == 0) return;
  // Day 1's highlighted tile at the top-left of the calendar, grey once claimed.
  // (Inside the tile only, and tight enough to tell it from the gold border.)
  EXPECT_GT(CountNear(gift, kTileGold, {0.12f, 0.17f}, {0.32f, 0.26f}, 20), 3000);
  EXPECT_LT(CountNear(claimed, kTileGold, {0.12f, 0.17f}, {0.32f, 0.26f}, 20), 100);

  Run("rate", std::string(kPlayed) + R"(, "lv": 2})",
      R"({"press": "star4"}, {"wait": 0.2}, )" + ShotStep("rate") +
          R"(, {"press": "btnClose"}, {"wait": 0.6}, {"press": "settingIcon"}, {"wait": 0.6}, )" +
          ShotStep("settings") + R"(, {"press": "btnSwitchSound"}, {"wait": 0.2}, )" +
          ShotStep("settingsOff"));
  Image rate = Load("rate"), settings = Load("settings"), off = Load("settingsOff");
  if (rate.w == 0 || settings.w == 0 || off.w == 0) return;
  EXPECT_GT(CountNear(rate, kPurple, {0.1f, 0.2f}, {0.9f, 0.35f}), 3000) << "title ribbon";
  // Four gold stars left of centre, the fifth still dark (above the popup's MREC).
  EXPECT_GT(CountNear(rate, kGold, {0.1f, 0.45f}, {0.75f, 0.53f}), 2000);
  EXPECT_LT(CountNear(rate, kGold, {0.75f, 0.45f}, {0.9f, 0.53f}), 100);
  // The sound switch is green when on and gone green when off.
  EXPECT_GT(CountNear(settings, kGreen, {0.55f, 0.32f}, {0.9f, 0.4f}), 1500);
  EXPECT_LT(CountNear(off, kGreen, {0.55f, 0.32f}, {0.9f, 0.4f}), 200);
}

}  // namespace
