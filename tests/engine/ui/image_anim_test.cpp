// Image fill guarding, simple animation keyframes, and the element queries
// scenario scripts use.
#include <cmath>
#include <limits>

#include "ui_fixture.h"

namespace {

using uitest::ExpectRect;

// Three fixtures share the UI test base: one sets image properties and reads back the result, one
// plays two prepared clips on a panel, and one looks elements up by name. The animation tests
// advance time with single engine frames of a chosen length, then compare the pose with values
// interpolated by hand from the keys. The query tests build small canvases in which an element is
// hidden for one particular reason.
class ImageAnimTest : public uitest::UiTest {};

TEST_F(ImageAnimTest, FillAmountIsClampedAndNaNReadsEmpty) {
  auto* canvas = MakeCanvas();
  auto* img = MakeImage("hp", &canvas->gameObject(), {0, 0}, {100, 10});
  img->type = eng::ui::Image::Type::Filled;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    img->SetFillAmount(c.in);
    EXPECT_EQ(img->fillAmount(), c.out) << c.in;
  }
  // A hp / maxHp of 0 / 0 every frame warns once, not every frame.
  img->SetFillAmount(0.5f);
  eng::Log::SetCapture(true);
  // Empties the capture buffer, so that only messages from the loop below are counted.
  eng::Log::TakeCaptured();
  // The valid 0.5 set before makes the first NaN a fresh change to bad input, which gives the one
  // warning; the two repeats stay silent.
  for (int i = 0; i < 3; ++i) img->SetFillAmount(std::nanf(""));
  int warnings = 0;
  for (auto& l : eng::Log::TakeCaptured()) warnings += l.level == eng::LogLevel::Warning;
  eng::Log::SetCapture(false);
  EXPECT_EQ(warnings, 1);
}

TEST_F(ImageAnimTest, PreserveAspectFitsTheSpriteInside) {
  auto* canvas = MakeCanvas();
  auto* img = MakeImage("portrait", &canvas->gameObject(), {0, 0}, {200, 100});
  img->sprite = eng::ui::Sprite::MakeTexture(7, {64, 64});
  ExpectRect(img->drawRect(), -100, -50, 200, 100, "stretched");
  img->preserveAspect = true;
  // The square sprite is limited by the height of 100, so it becomes 100 x 100, centred in the 200
  // wide rect.
  ExpectRect(img->drawRect(), -50, -50, 100, 100, "square in a wide rect");
}

// The constructor builds a panel with a label child and two clips: "pop" runs once for 1 s,
// "pulse" loops every 1 s. A track with an empty path animates the panel itself, while "label"
// names the child to move.
class AnimTest : public uitest::UiTest {
 protected:
  AnimTest() {
    auto* canvas = MakeCanvas();
    panel = MakeRect("notice", &canvas->gameObject(), {0, 0}, {300, 100});
    MakeRect("label", &panel->gameObject(), {0, 0}, {100, 50});
    anim = panel->gameObject().AddComponent<eng::ui::SimpleAnimation>();
    eng::ui::AnimationClip pop{"pop", false, {}};
    // This track ends at 0.5 s, half way through the clip, so the tests can see a finished track
    // hold its value while the others go on.
    pop.tracks.push_back(
        {"", eng::ui::AnimatedProperty::LocalScale, {{0, glm::vec3(0)}, {0.5f, glm::vec3(1)}}});
    pop.tracks.push_back(
        {"", eng::ui::AnimatedProperty::Alpha, {{0, glm::vec3(0)}, {1, glm::vec3(1)}}});
    pop.tracks.push_back({"label",
                          eng::ui::AnimatedProperty::AnchoredPosition,
                          {{0, {0, -100, 0}}, {1, {0, 100, 0}}}});
    anim->AddClip(pop);
    eng::ui::AnimationClip pulse{"pulse", true, {}};
    pulse.tracks.push_back({"",
                            eng::ui::AnimatedProperty::LocalScale,
                            {{0, glm::vec3(1)}, {0.5f, glm::vec3(2)}, {1, glm::vec3(1)}}});
    anim->AddClip(pulse);
    // Appends each name with a separator, so a clip that finished twice would show up as
    // "pop;pop;".
    anim->onFinished.Subscribe([this](const std::string& n) { finished += n + ";"; });
  }
  float scale() { return panel->transform().localScale().x; }
  // The panel must have a CanvasGroup by now; the tests call this after playing "pop", which has
  // the Alpha track.
  float alpha() { return panel->gameObject().GetComponent<eng::ui::CanvasGroup>()->alpha; }
  float labelY() {
    return eng::ui::RectOf(&panel->transform().Find("label")->gameObject())->anchoredPosition().y;
  }
  // Advances by one frame of the whole length, not by many small ones, so a step can jump over
  // keys.
  void StepSeconds(float s) { engine.Step(s); }

  eng::ui::RectTransform* panel;
  eng::ui::SimpleAnimation* anim;
  std::string finished;
};

TEST_F(AnimTest, KeyframesAreInterpolatedAndHeldAtTheEnd) {
  ASSERT_TRUE(anim->Play("pop"));
  // Shown at its first key at once, advanced from the next frame.
  EXPECT_EQ(scale(), 0);
  // A quarter second is half of the scale track but a quarter of the other two: the label is at
  // -100 + 0.25 * 200 = -50.
  StepSeconds(0.25f);
  EXPECT_NEAR(scale(), 0.5f, 1e-5f);
  EXPECT_NEAR(alpha(), 0.25f, 1e-5f);
  EXPECT_NEAR(labelY(), -50, 1e-3f);
  StepSeconds(0.5f);
  EXPECT_NEAR(scale(), 1, 1e-5f);  // held after its last key
  EXPECT_NEAR(alpha(), 0.75f, 1e-5f);
  EXPECT_TRUE(anim->IsPlaying("pop"));
  // Reaches 1.25 s, beyond the end at 1 s, so the last keys must be applied exactly and the finish
  // reported once.
  StepSeconds(0.5f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(alpha(), 1, 1e-5f);
  EXPECT_NEAR(labelY(), 100, 1e-3f);
  EXPECT_EQ(finished, "pop;");
}

TEST_F(AnimTest, LoopingStopRestartAndUnknownClips) {
  ASSERT_TRUE(anim->Play("pulse"));
  StepSeconds(0.25f);
  StepSeconds(1.0f);  // 1.25 s: a quarter into the second loop
  EXPECT_NEAR(scale(), 1.5f, 1e-4f);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(finished, "");
  // Play on the running clip keeps it going.
  anim->Play("pulse");
  // Goes from 0.25 to 0.5 s in the loop, where the scale peaks at 2; had Play started over, it
  // would be 1.5.
  StepSeconds(0.25f);
  EXPECT_NEAR(scale(), 2.f, 1e-4f);
  // Stop freezes the pose; Restart plays from 0 again.
  anim->Stop();
  StepSeconds(0.1f);
  EXPECT_NEAR(scale(), 2.f, 1e-4f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->Restart());
  EXPECT_NEAR(scale(), 1.f, 1e-4f);
  EXPECT_EQ(anim->time(), 0);
  // A failed Play leaves the current clip running.
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(anim->IsPlaying("pulse"));
  // Deactivating stops it.
  panel->gameObject().SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimTest, TimesThatAreNoNumberKeepTheKeysInBounds) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const eng::ui::AnimationTrack track{
      "", eng::ui::AnimatedProperty::LocalScale, {{0, glm::vec3(1)}, {1, glm::vec3(3)}}};
  struct Case {
    float t, x;
  };
  // Infinite times take the nearest end key, and NaN takes the first one.
  for (const Case& c : {Case{0.5f, 2}, Case{kInf, 3}, Case{-kInf, 1}, Case{kNaN, 1}})
    EXPECT_FLOAT_EQ(track.Evaluate(c.t).x, c.x) << c.t;
  // A broken frame time holds a looping clip where it is.
  ASSERT_TRUE(anim->Play("pulse"));
  StepSeconds(0.25f);
  for (float dt : {kInf, kNaN, -kInf}) {
    // Calls Advance directly with the coming frame's number, so the bad frame time gets there
    // without passing through engine.Step.
    anim->Advance(dt, eng::Time().frameCount + 1);
    EXPECT_FLOAT_EQ(anim->time(), 0.25f) << dt;
    EXPECT_NEAR(scale(), 1.5f, 1e-4f) << dt;
  }
}

class QueryTest : public uitest::UiTest {};

TEST_F(QueryTest, FindVisibleAndScreenCenter) {
  auto* hud = MakeCanvas("hud", 0);
  auto* popupCanvas = MakeCanvas("popups", 10);
  MakeImage("btnClose", &hud->gameObject(), {0, -400}, {100, 100});
  auto* top = MakeImage("btnClose", &popupCanvas->gameObject(), {200, 200}, {100, 100});
  auto* faded = MakeRect("faded", &hud->gameObject(), {0, 0}, {10, 10});
  faded->gameObject().AddComponent<eng::ui::CanvasGroup>()->alpha = 0;
  // Has full alpha itself and is hidden through its parent's 0.
  MakeRect("inFaded", &faded->gameObject(), {0, 0}, {10, 10});
  auto* shrunk = MakeRect("shrunk", &hud->gameObject(), {0, 0}, {10, 10});
  shrunk->transform().SetLocalScale(glm::vec3(0));
  eng::ui::CreateUIObject("loose");  // not on any canvas

  EXPECT_EQ(eng::ui::FindVisible("btnClose"), &top->gameObject());  // top-most canvas first
  auto c = eng::ui::ScreenCenter("btnClose");
  ASSERT_TRUE(c.has_value());
  // The offset (200, 200) is added to the screen centre (540, 960).
  EXPECT_NEAR(c->x, 740, 1e-3f);
  EXPECT_NEAR(c->y, 1160, 1e-3f);
  for (const char* hidden : {"faded", "inFaded", "shrunk", "loose", "nothing"}) {
    EXPECT_EQ(eng::ui::FindVisible(hidden), nullptr) << hidden;
    EXPECT_FALSE(eng::ui::ScreenCenter(hidden).has_value()) << hidden;
  }
  // Hiding the popup canvas reveals the HUD's button.
  popupCanvas->gameObject().SetActive(false);
  c = eng::ui::ScreenCenter("btnClose");
  ASSERT_TRUE(c.has_value());
  // The HUD button lies 400 below the centre: 960 - 400.
  EXPECT_NEAR(c->y, 560, 1e-3f);
}

}  // namespace
