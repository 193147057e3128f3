// Tweens: stepping, per-step and completion callbacks, delays, and killing
// (with the target gone, jumping to the end, chained from a completion).
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace core_test {
namespace {

constexpr float kDt = 0.25f;  // exact steps through a 1 s tween

class Tweens : public EngineTest {
 protected:
  void SetUp() override { target = eng::GameObject::Create("target"); }
  glm::vec3 Pos() const { return target->transform().position(); }
  eng::GameObject* target = nullptr;
  int steps = 0, completions = 0;
};

TEST_F(Tweens, MoveStepsEachFrameAndCompletesOnce) {
  std::vector<float> xs;
  eng::DoMove(target, {4, 0, 0}, 1.f)
      .SetEase(eng::Ease::Linear)
      .OnUpdate([&] {
        ++steps;
        xs.push_back(Pos().x);
      })
      .OnComplete([&] { ++completions; });
  Frames(6, kDt);
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(Tweens, LocalMoveScaleAndValueReachTheirEnds) {
  auto* parent = eng::GameObject::Create("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  target->transform().SetParent(&parent->transform(), false);
  float value = 0;
  eng::DoLocalMove(target, {0, 1, 0}, 0.5f);
  eng::DoScale(target, {2, 2, 2}, 0.5f).SetEase(eng::Ease::OutBack);
  eng::DoValue(target, 5, 9, 0.5f, [&](float v) { value = v; });
  Frames(2, kDt);
  EXPECT_EQ(target->transform().localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(Pos(), glm::vec3(10, 1, 0));
  EXPECT_EQ(target->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(value, 9);
}

TEST_F(Tweens, DelayStartsFromThePlaceAtTheEndOfTheDelay) {
  eng::DoMove(target, {2, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(eng::Ease::Linear).OnUpdate([&] {
    ++steps;
  });
  Frame(kDt);
  target->transform().SetPosition({1, 0, 0});  // moved during the delay
  Frame(kDt);
  EXPECT_EQ(steps, 1);  // the delay ran out exactly: a zero step
  EXPECT_EQ(Pos(), glm::vec3(1, 0, 0));
  Frame(kDt);
  EXPECT_EQ(Pos(), glm::vec3(1.5f, 0, 0));
}

TEST_F(Tweens, RealtimeTweenIgnoresTheTimeScale) {
  engine.time().timeScale = 0;
  eng::DoMove(target, {1, 0, 0}, 0.5f).SetRealtime().OnComplete([&] { ++completions; });
  eng::DoMove(target, {0, 1, 0}, 0.5f).OnComplete([&] { ++completions; });
  Frames(2, kDt);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, DestroyedTargetEndsItsTweensWithoutCallbacks) {
  eng::Tween t = eng::DoMove(target, {1, 0, 0}, 1.f).OnUpdate([&] { ++steps; }).OnComplete([&] {
    ++completions;
  });
  eng::Tween value = eng::DoValue(target, 0, 1, 1.f, [&](float) { ++steps; });
  Frame(kDt);
  EXPECT_EQ(steps, 2);  // the move's OnUpdate and the value's setter
  eng::GameObject::Destroy(target);
  Frame(kDt);  // the Destroy is deferred: this frame still steps them
  steps = 0;
  Frame(kDt);
  EXPECT_FALSE(t.active());
  EXPECT_FALSE(value.active());
  t.Kill(true);  // the target is gone: nothing to complete
  value.Kill(true);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, KillCompleteJumpsToTheEndKillLeavesItWhereItIs) {
  eng::Tween a = eng::DoMove(target, {4, 0, 0}, 1.f).SetEase(eng::Ease::Linear).OnComplete([&] {
    ++completions;
  });
  Frame(kDt);
  a.Kill();
  Frame(kDt);
  EXPECT_EQ(Pos(), glm::vec3(1, 0, 0));
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(a.active());

  eng::Tween b = eng::DoMove(target, {0, 5, 0}, 1.f).OnComplete([&] { ++completions; });
  b.Kill(true);  // before its first step
  b.Kill(true);
  EXPECT_EQ(Pos(), glm::vec3(0, 5, 0));
  EXPECT_EQ(completions, 1);
  Frame(kDt);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillTweensWithCompleteMayStartAChainedTween) {
  // Completions that start the next tween (a pop, then a settle) must not
  // disturb the kill in progress; the new tweens live on.
  int chained = 0;
  for (int i = 0; i < 8; ++i)
    eng::DoScale(target, {2, 2, 2}, 1.f).OnComplete([&] {
      ++completions;
      eng::DoScale(target, {1, 1, 1}, 0.5f).OnComplete([&] { ++chained; });
    });
  EXPECT_EQ(eng::KillTweens(target, true), 8);
  EXPECT_EQ(completions, 8);
  EXPECT_EQ(engine.tweens().count(), 8u);
  Frames(2, kDt);
  EXPECT_EQ(chained, 8);
  EXPECT_EQ(target->transform().localScale(), glm::vec3(1, 1, 1));
}

TEST_F(Tweens, TweenStartedInACallbackFirstStepsNextFrame) {
  float seen = -1;
  eng::DoValue(nullptr, 0, 1, 0.25f, [](float) {}).OnComplete([&] {
    eng::DoValue(nullptr, 0, 1, 1.f, [&](float v) { seen = v; }).SetEase(eng::Ease::Linear);
  });
  Frame(kDt);
  EXPECT_EQ(seen, -1);
  Frame(kDt);
  EXPECT_EQ(seen, 0.25f);
}

TEST_F(Tweens, EasesStartAtZeroAndEndAtOne) {
  for (eng::Ease e :
       {eng::Ease::Linear, eng::Ease::InQuad, eng::Ease::OutQuad, eng::Ease::InOutQuad,
        eng::Ease::OutBack, eng::Ease::InBack, eng::Ease::OutCubic}) {
    EXPECT_NEAR(eng::Evaluate(e, 0), 0, 1e-6) << int(e);
    EXPECT_NEAR(eng::Evaluate(e, 1), 1, 1e-6) << int(e);
    EXPECT_NEAR(eng::Evaluate(e, 2), 1, 1e-6) << int(e);  // clamped
  }
  EXPECT_NEAR(eng::Evaluate(eng::Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  EXPECT_GT(eng::Evaluate(eng::Ease::OutBack, 0.8f), 1.f);  // overshoots
}

}  // namespace
}  // namespace core_test
