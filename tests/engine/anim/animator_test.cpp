// Animator playback as the game sees it: states, events, poses, transitions.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/anim/animation_curve.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/alloc_counter.h"

namespace {

// Steps an engine by fixed frames and checks what an Animator then reports, which events it sends
// and which poses it asks for. The fixture puts a Receiver and an Animator on one object;
// MakeController supplies the states and Receiver logs the messages. Play and CrossFade take
// effect at once in the state info, while events and poses come with the next advance. The
// remaining tests build their own engine to watch pose calls and allocations, or evaluate a curve
// alone.
constexpr float kDt = 0.125f;  // exact in binary, so event frames are exact

// Records every message with the frame and the state time it arrived at.
class Receiver : public eng::Component {
 public:
  struct Got {
    std::string name;
    uint64_t frame;
  };
  std::vector<Got> got;
  // Optional hook, empty by default, through which a test changes animators from inside an event.
  std::function<void(std::string_view)> onMessage;
  bool OnMessage(std::string_view name) override {
    // Logged before the hook runs, so a message counts even when its hook switches the state or
    // disables the animator.
    got.push_back({std::string(name), eng::Time().frameCount});
    if (onMessage) onMessage(name);
    return true;
  }
  int Count(std::string_view name) const {
    int n = 0;
    for (auto& g : got) n += g.name == name;
    return n;
  }
  // Frame numbers in order of arrival; a message sent during an engine's first Step has frame 1.
  std::vector<uint64_t> Frames(std::string_view name) const {
    std::vector<uint64_t> out;
    for (auto& g : got)
      if (g.name == name) out.push_back(g.frame);
    return out;
  }
};

// Idle (loop 1 s, "Step" at 0.5), Run (loop 0.5 s), Attack (1 s once,
// "AtkStart" at 0, "Attack" at 0.5, "AtkEnd" at 1) on the base layer; a
// second layer "Face" with Blink (loop 2 s).
std::shared_ptr<eng::AnimatorController> MakeController(std::vector<float>* idlePoses = nullptr) {
  auto c = std::make_shared<eng::AnimatorController>();
  int base = c->AddLayer("Base");
  eng::AnimatorState idle{"Idle", 1.f, true, {{0.5f, "Step"}}, {}};
  // The lambda keeps the raw pointer, so the vector must outlive every advance that poses Idle.
  if (idlePoses) idle.pose = [idlePoses](eng::GameObject&, float t) { idlePoses->push_back(t); };
  c->AddState(base, std::move(idle));
  c->AddState(base, {"Run", 0.5f, true, {}, {}});
  // The events are listed from last to first, yet the tests expect them to fire by time, with
  // AtkStart ahead of the others.
  c->AddState(base,
              {"Attack", 1.f, false, {{1.f, "AtkEnd"}, {0.5f, "Attack"}, {0.f, "AtkStart"}}, {}});
  int face = c->AddLayer("Face");
  c->AddState(face, {"Neutral", 1.f, true, {}, {}});
  c->AddState(face, {"Blink", 2.f, true, {}, {}});
  // Only the base layer gets an explicit default; Face falls back to its first added state,
  // Neutral.
  c->SetDefaultState(base, "Idle");
  return c;
}

// The engine is a member, so it exists before SetUp creates any object and is fresh for each test.
class AnimatorTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::GameObject* model = nullptr;
  eng::Animator* anim = nullptr;
  Receiver* rx = nullptr;

  void SetUp() override { Make(MakeController()); }
  void Make(std::shared_ptr<eng::AnimatorController> controller) {
    model = eng::GameObject::Create("model");
    rx = model->AddComponent<Receiver>();
    anim = model->AddComponent<eng::Animator>();
    anim->controller = std::move(controller);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOfEachLayer) {
  auto base = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(base.IsName("Idle"));
  EXPECT_EQ(base.normalizedTime, 0);
  EXPECT_TRUE(base.loop);
  EXPECT_EQ(base.length, 1.f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Neutral"));  // first state
  // There is no layer 5, and the info returned for it must not match even an empty name.
  EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(5).IsName(""));
  EXPECT_EQ(anim->layerCount(), 2);
}

TEST_F(AnimatorTest, LoopEventFiresOncePerLoopAtItsFrame) {
  // Twenty frames are 2.5 s, which ends exactly on the third event, so an event at the very end of
  // a frame's span belongs to that frame.
  Steps(20);
  // 0.5 is reached on the 4th advance, then every 8 frames.
  EXPECT_EQ(rx->Frames("Step"), (std::vector<uint64_t>{4, 12, 20}));
  auto info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 20 * kDt);  // grows past 1 for loops
}

TEST_F(AnimatorTest, NonLoopClampsAndFiresEachEventOnce) {
  anim->Play("Attack");
  // Attack ends at frame 8, since 8 * 0.125 = 1 s. The other twelve frames check that it stays at
  // 1 without sending AtkEnd again.
  Steps(20);
  EXPECT_EQ(rx->Frames("AtkStart"), (std::vector<uint64_t>{1}));
  EXPECT_EQ(rx->Frames("Attack"), (std::vector<uint64_t>{4}));
  EXPECT_EQ(rx->Frames("AtkEnd"), (std::vector<uint64_t>{8}));
  auto info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Attack"));
  EXPECT_EQ(info.normalizedTime, 1.f);
}

TEST_F(AnimatorTest, PlayRestartsAtZeroAndFiresTheStartEventAgain) {
  anim->Play("Attack");
  // Three frames reach 0.375, short of the event at 0.5, so the count of Attack must still be zero
  // after the restart.
  Steps(3);
  anim->Play("Attack");
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  Steps(1);
  EXPECT_EQ(rx->Count("AtkStart"), 2);
  EXPECT_EQ(rx->Count("Attack"), 0);
  // Play at a given time starts there, firing what lies at that time.
  anim->Play("Attack", 0, 0.5f);
  // The first span after Play includes its start, so 0.5 to 0.625 fires Attack. Later spans leave
  // their start out, or the event reached in one frame would fire again in the next.
  Steps(1);
  EXPECT_EQ(rx->Count("Attack"), 1);
  EXPECT_EQ(rx->Count("AtkStart"), 2);
}

TEST_F(AnimatorTest, PlaySearchesLayersAndIgnoresUnknownStates) {
  eng::Log::SetCapture(true);
  // Drops lines captured earlier, so that only this test's warnings are counted.
  eng::Log::TakeCaptured();
  // With no layer given, the state is looked up on every layer; Blink is found on layer 1 and
  // layer 0 keeps playing Idle.
  anim->Play("Blink");
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Blink"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Three ways to miss: an unknown name, a state of another layer and a layer that does not exist.
  // Each must log one warning and leave both layers as they were.
  anim->Play("Fly");
  anim->Play("Run", 1);  // Run lives on layer 0
  anim->Play("Run", 7);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Blink"));
  auto lines = eng::Log::TakeCaptured();
  eng::Log::SetCapture(false);
  int warnings = 0;
  for (auto& l : lines) warnings += l.level == eng::LogLevel::Warning;
  EXPECT_EQ(warnings, 3);
}

TEST_F(AnimatorTest, ReenablingRestartsInTheDefaultState) {
  anim->Play("Run");
  Steps(3);
  model->SetActive(false);
  Steps(2);
  // Activation alone resets the animator, so Idle at 0 is visible before any further Step.
  model->SetActive(true);
  auto info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_EQ(info.normalizedTime, 0);
  anim->SetEnabled(false);
  // Four frames would bring a running Idle to 0.5 and send Step, so the zero count below confirms
  // that events stop too.
  Steps(4);  // a disabled animator does not advance
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(rx->Count("Step"), 0);
}

TEST_F(AnimatorTest, CrossFadeRunsATransitionThenSettles) {
  EXPECT_FALSE(anim->IsInTransition(0));
  // Outside a transition the info must match no name.
  EXPECT_FALSE(anim->GetAnimatorTransitionInfo(0).IsName("Run"));
  anim->CrossFade("Run", 0.5f);  // half of Idle's 1 s
  // The fade lasts 4 frames of 0.125 s, so two frames put it at 0.25 / 0.5 = 0.5. The transition
  // goes by the name of its target, not its source.
  Steps(2);
  ASSERT_TRUE(anim->IsInTransition(0));
  auto tr = anim->GetAnimatorTransitionInfo(0);
  EXPECT_TRUE(tr.IsName("Run"));
  EXPECT_FALSE(tr.IsName("Idle"));
  EXPECT_FLOAT_EQ(tr.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(tr.duration, 0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the source, until done
  EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Run"));
  Steps(2);
  EXPECT_FALSE(anim->IsInTransition(0));
  auto info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.f);  // Run played 0.5 s of its 0.5 s during the fade
}

TEST_F(AnimatorTest, PlayCancelsATransition) {
  // This variant takes seconds rather than a fraction of the current state, so the fade would need
  // 8 frames.
  anim->CrossFadeInFixedTime("Run", 1.f);
  Steps(1);
  anim->Play("Attack");
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  // Ten frames go past the point where the cancelled fade would have ended, to show that Run does
  // not take over late.
  Steps(10);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
}

TEST_F(AnimatorTest, EventsOfBothSidesFireDuringATransition) {
  // One frame brings Attack to 0.375, so the first frame of the fade carries it onto its event at
  // 0.5. Idle enters at 0.4 and passes its own event in that same frame.
  anim->Play("Attack", 0, 0.25f);
  Steps(1);
  anim->CrossFadeInFixedTime("Idle", 0.5f, 0, 0.4f);
  Steps(1);  // Attack 0.375 -> 0.5, Idle 0.4 -> 0.525
  EXPECT_EQ(rx->Count("Attack"), 1);
  EXPECT_EQ(rx->Count("Step"), 1);
}

TEST(AnimatorPose, ReceivesTheTimeWithinTheClip) {
  eng::Engine engine;
  std::vector<float> poses;
  auto* go = eng::GameObject::Create("model");
  auto* anim = go->AddComponent<eng::Animator>();
  anim->controller = MakeController(&poses);
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  // The pose is applied after the advance, so the list starts at 0.125 rather than 0. The eighth
  // frame ends the loop and poses at 0, not 1.
  EXPECT_EQ(poses, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.f,
                                       0.125f, 0.25f}));
  // Fading away from Idle keeps its pose until half way.
  poses.clear();
  anim->CrossFadeInFixedTime("Run", 0.5f);
  for (int i = 0; i < 3; ++i) engine.Step(kDt);
  // The fade takes 4 frames. The first is a quarter through and still poses Idle at 0.25 + 0.125;
  // the second reaches half way, where Run takes over, and Run has no pose function to record
  // anything.
  EXPECT_EQ(poses, (std::vector<float>{0.375f}));
}

// An unseen animator runs its clock and events but moves no part; posing
// resumes where the clock is.
TEST(AnimatorPose, UnposedPartsStillGetTheirEventsAndClock) {
  eng::Engine engine;
  std::vector<float> poses;
  auto* go = eng::GameObject::Create("model");
  auto* rx = go->AddComponent<Receiver>();
  auto* anim = go->AddComponent<eng::Animator>();
  anim->controller = MakeController(&poses);
  anim->poseParts = false;
  for (int i = 0; i < 5; ++i) engine.Step(kDt);
  EXPECT_TRUE(poses.empty());
  EXPECT_EQ(rx->Count("Step"), 1);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 5 * kDt);
  anim->poseParts = true;
  engine.Step(kDt);
  EXPECT_EQ(poses, (std::vector<float>{0.75f}));
}

TEST_F(AnimatorTest, EventCallingPlayStopsTheOldStatesEvents) {
  // "AtkStart" switches to Idle at once: Attack's later events never fire,
  // and Idle's own events start on the next frame.
  rx->onMessage = [this](std::string_view name) {
    if (name == "AtkStart") anim->Play("Idle");
  };
  anim->Play("Attack", 0, 0.f);
  // Put every Attack event in the first window.
  anim->speed = 8;
  Steps(1);
  EXPECT_EQ(rx->Count("AtkStart"), 1);
  EXPECT_EQ(rx->Count("Attack"), 0);
  EXPECT_EQ(rx->Count("AtkEnd"), 0);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Idle was entered in the middle of the advance and must not use up the rest of that frame.
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  Steps(1);  // Idle 0 -> 1 at speed 8: "Step" at 0.5
  EXPECT_EQ(rx->Count("Step"), 1);
}

TEST_F(AnimatorTest, EventsMayChangeOtherAnimatorsMidPass) {
  // One animator's event disables a second, enables a third and swaps the
  // controller of a fourth; the pass goes on safely.
  auto controller = MakeController();
  // The three extra animators share one controller, so swapping it on the fourth must not disturb
  // the others. Their receivers have no hook; only the fixture's own event sets off the changes.
  auto make = [&](bool active) {
    auto* go = eng::GameObject::Create("other");
    go->AddComponent<Receiver>();
    auto* a = go->AddComponent<eng::Animator>();
    a->controller = controller;
    go->SetActive(active);
    return a;
  };
  eng::Animator* second = make(true);
  eng::Animator* third = make(false);
  eng::Animator* fourth = make(true);
  rx->onMessage = [&](std::string_view name) {
    if (name != "Step") return;
    second->SetEnabled(false);
    third->gameObject().SetActive(true);
    fourth->controller = MakeController();
    anim->SetEnabled(false);
  };
  // The hook runs in the fourth frame, when Idle reaches 0.5.
  Steps(4);
  EXPECT_EQ(rx->Count("Step"), 1);
  EXPECT_FALSE(anim->enabled());
  // The fixture's animator takes its turn first, so the second one is disabled before its fourth
  // advance and stays at 0.375.
  EXPECT_FLOAT_EQ(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 3 * kDt);
  // The newly enabled one waits for the next pass; the re-controlled one
  // restarted and then took its turn in this pass.
  EXPECT_EQ(third->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_FLOAT_EQ(fourth->GetCurrentAnimatorStateInfo(0).normalizedTime, kDt);
  Steps(1);
  EXPECT_FLOAT_EQ(third->GetCurrentAnimatorStateInfo(0).normalizedTime, kDt);
  EXPECT_FLOAT_EQ(fourth->GetCurrentAnimatorStateInfo(0).normalizedTime, 2 * kDt);
}

TEST_F(AnimatorTest, MissingReceiverWarnsOnce) {
  rx->SetEnabled(false);  // nobody handles "Step" now
  eng::Log::SetCapture(true);
  eng::Log::TakeCaptured();
  // Three seconds send Step three times, at 0.5, 1.5 and 2.5, but the missing receiver may be
  // reported only once.
  Steps(24);
  auto lines = eng::Log::TakeCaptured();
  eng::Log::SetCapture(false);
  int warnings = 0;
  for (auto& l : lines) warnings += l.text.find("'Step'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleDriveTheClock) {
  anim->speed = 2;
  // Two frames at double speed give 2 * 0.125 * 2 = 0.5 s. With the time scale at 0 the same two
  // frames must add nothing.
  Steps(2);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  eng::Time().timeScale = 0;
  Steps(2);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, TimesThatAreNoNumberNeverReachTheStates) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Looks at every layer, since a bad frame time would reach the Face layer as well as the one
  // played here.
  auto finiteTimes = [&] {
    for (int l = 0; l < anim->layerCount(); ++l)
      if (!std::isfinite(anim->GetCurrentAnimatorStateInfo(l).normalizedTime)) return false;
    return true;
  };
  eng::Log::SetCapture(true);
  eng::Log::TakeCaptured();
  // Start times: looping and clamped states alike start at 0.
  for (float t : {kInf, -kInf, kNaN}) {
    anim->Play("Idle", 0, t);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << t;
    anim->Play("Attack", 0, t);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << t;
  }
  // A frame time or speed that is not finite holds the pose, with one warning.
  anim->Play("Idle", 0, 0.25f);
  for (float speed : {kInf, kNaN}) {
    anim->speed = speed;
    Steps(2);
    // Calls the animator directly, so an infinite frame time is tried together with the bad speed.
    anim->Advance(kInf);
    EXPECT_TRUE(finiteTimes()) << speed;
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << speed;
  }
  anim->speed = 1;
  // Here the speed is valid and only the frame time is not a number.
  anim->Advance(kNaN);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  int warnings = 0;
  for (auto& l : eng::Log::TakeCaptured())
    warnings += l.text.find("is not finite") != std::string::npos;
  eng::Log::SetCapture(false);
  // Seven advances were refused: three for each bad speed and this last one. Together they may log
  // only one line.
  EXPECT_EQ(warnings, 1);
  // A huge finite frame still plays on, replaying a bounded number of events.
  anim->Advance(3e38f);
  EXPECT_TRUE(finiteTimes());
  EXPECT_LE(rx->Count("Step"), 10);
  Steps(1);
  EXPECT_TRUE(finiteTimes());
}

TEST(AnimationCurveEvaluate, HoldsTheEndsForEveryTime) {
  // The line runs from value 2 at time 0 to value 4 at time 1, so 0.5 gives 3. Times outside it
  // hold the nearer end, and NaN gives the first value.
  const eng::AnimationCurve curve = eng::AnimationCurve::Linear(0, 2, 1, 4);
  struct Case {
    float t, value;
  };
  const Case cases[] = {
      {0.5f, 3},
      {-1, 2},
      {7, 4},
      {std::numeric_limits<float>::infinity(), 4},
      {-std::numeric_limits<float>::infinity(), 2},
      {std::numeric_limits<float>::quiet_NaN(), 2},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
  // A curve without keys has no end to hold and gives 0.
  EXPECT_EQ(eng::AnimationCurve().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(AnimatorTest, NoControllerIsHarmless) {
  // Without a controller there are no layers, and Play and Step must do nothing. Assigning one
  // later starts its default state at once.
  anim->controller = nullptr;
  anim->Play("Idle");
  Steps(2);
  EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(anim->layerCount(), 0);
  anim->controller = MakeController();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(AnimatorCrowd, WarmFramesDoNotAllocate) {
  eng::Engine engine;
  auto controller = MakeController();
  std::vector<Receiver*> receivers;
  for (int i = 0; i < 30; ++i) {
    auto* go = eng::GameObject::Create("unit");
    receivers.push_back(go->AddComponent<Receiver>());
    // Room is reserved in advance so that logging messages does not grow the vector inside the
    // counted frames. The event names are short enough for the usual in-place string storage.
    receivers.back()->got.reserve(256);
    auto* a = go->AddComponent<eng::Animator>();
    a->controller = controller;
    // Mixes looping, clamped and fading units; i = 3, for example, starts Attack and then fades
    // from it to Run.
    if (i % 2) a->Play("Attack");
    if (i % 3 == 0) a->CrossFade("Run", 0.25f);
  }
  // The fades last 0.25 s, two frames, so these four complete them and let first-use buffers grow
  // before counting starts.
  for (int i = 0; i < 4; ++i) engine.Step(kDt);
  {
    test_alloc::Counter allocations;
    for (int i = 0; i < 40; ++i) engine.Step(kDt);
    EXPECT_EQ(allocations.count(), 0u);
  }
  size_t messages = 0;
  for (auto* r : receivers) messages += r->got.size();
  // Guards against an idle crowd passing for free. The ten units that stay in Idle alone send six
  // messages each over the 44 frames.
  EXPECT_GT(messages, 30u);
}

}  // namespace

namespace {

TEST(AnimatorPose, AFinishedClipOfOneLayerPosesOnceAndAgainWhenWoken) {
  eng::Engine engine;
  std::vector<std::pair<std::string, float>> poses;
  auto pose = [&poses](const char* name) {
    // Tags each pose call with its state, so the list shows which clip posed as well as when.
    return [&poses, name](eng::GameObject&, float t) { poses.emplace_back(name, t); };
  };
  auto c = std::make_shared<eng::AnimatorController>();
  int base = c->AddLayer("Base");
  c->AddState(base, {"Idle", 1.f, true, {}, pose("Idle")});
  c->AddState(base, {"Die", 0.5f, false, {}, pose("Die")});
  auto* go = eng::GameObject::Create("unit");
  auto* anim = go->AddComponent<eng::Animator>();
  anim->controller = c;
  for (int i = 0; i < 2; ++i) engine.Step(kDt);
  anim->Play("Die");
  for (int i = 0; i < 6; ++i) engine.Step(kDt);  // lies still for the last two
  using P = std::vector<std::pair<std::string, float>>;
  // Pose times are fractions of the clip: a 0.125 s frame is 0.25 of Die's 0.5 s. Die reaches 1 on
  // its fourth frame and the two frames after that must add no entry.
  EXPECT_EQ(poses, (P{{"Idle", 0.125f},
                      {"Idle", 0.25f},
                      {"Die", 0.25f},
                      {"Die", 0.5f},
                      {"Die", 0.75f},
                      {"Die", 1.f}}));
  // Back from the pool: the default state poses from its start again.
  poses.clear();
  // Switching the object off and on must also lift the rest that followed the finished clip, or
  // the woken unit would keep its last pose.
  go->SetActive(false);
  go->SetActive(true);
  engine.Step(kDt);
  EXPECT_EQ(poses, (P{{"Idle", 0.125f}}));
}

}  // namespace
