// Component lifecycle as the game relies on it: Awake at creation or first
// activation, OnEnable/OnDisable, Start before the first Update and
// FixedUpdate, destruction deferred to the end of the frame.
#include <gtest/gtest.h>

#include <memory>

#include "core_fixture.h"

namespace core_test {
namespace {

using Lifecycle = EngineTest;

TEST_F(Lifecycle, ActiveObjectRunsTheWholeLifeInOrder) {
  Probe* p = MakeProbe("a", true);
  EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable"}));

  Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  eng::Ref<eng::GameObject> obj(&p->gameObject());
  eng::GameObject::Destroy(&p->gameObject());
  EXPECT_TRUE(obj);  // deferred: still there for the rest of the frame
  EXPECT_TRUE(journal.Take().empty());
  Frame(0.02f);
  EXPECT_EQ(journal.Take(),
            (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(obj);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, InactiveTemplateAwakesOnFirstActivation) {
  auto* obj = eng::GameObject::Create("tmpl");
  obj->SetActive(false);
  obj->AddComponent<Probe>(&journal, "t", true);
  Frame();
  EXPECT_TRUE(journal.Take().empty());

  obj->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"t.Awake", "t.OnEnable"}));
  Frame();
  EXPECT_EQ(journal.Take(), (Lines{"t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}));

  // Awake and Start are once per life; OnEnable/OnDisable follow activation.
  obj->SetActive(false);
  obj->SetActive(true);
  Frame();
  EXPECT_EQ(journal.Take(),
            (Lines{"t.OnDisable", "t.OnEnable", "t.FixedUpdate", "t.Update", "t.LateUpdate"}));
}

TEST_F(Lifecycle, NeverActivatedObjectGetsNoOnDestroy) {
  auto* obj = eng::GameObject::Create("tmpl");
  obj->SetActive(false);
  obj->AddComponent<Probe>(&journal, "t");
  eng::GameObject::Destroy(obj);
  Frame();
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, DisabledBeforeFirstFrameStartsWhenEnabled) {
  Probe* p = MakeProbe("a", true);
  p->SetEnabled(false);
  Frame();
  EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(),
            (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Probe* maker = MakeProbe("maker");
  Probe* made = nullptr;
  maker->onUpdate = [&](Probe&) {
    if (!made) made = MakeProbe("made", true);
  };
  Frame();
  EXPECT_EQ(journal.Take(),
            (Lines{"maker.Awake", "maker.OnEnable", "maker.Start", "made.Awake", "made.OnEnable"}));
  Frame();
  EXPECT_EQ(journal.Take(),
            (Lines{"made.Start", "made.FixedUpdate", "made.Update", "made.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentMadeDuringFixedUpdateStartsBeforeUpdateOfTheSameFrame) {
  Probe* maker = MakeProbe("maker");
  Probe* made = nullptr;
  maker->onFixedUpdate = [&](Probe&) {
    if (!made) made = MakeProbe("made", true);
  };
  Frame(0.04f);  // two fixed steps: the new one must not get the second
  EXPECT_EQ(journal.Take(),
            (Lines{"maker.Awake", "maker.OnEnable", "maker.Start", "made.Awake", "made.OnEnable",
                   "made.Start", "made.Update", "made.LateUpdate"}));
}

TEST_F(Lifecycle, StartThatDisablesAnotherPendingStartLosesNoOneElse) {
  // a.Start makes two new components, then disables b whose Start is still
  // pending in the same batch; both new ones must still start and update.
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b");
  Probe *d = nullptr, *e = nullptr;
  a->onStart = [&](Probe&) {
    d = MakeProbe("d");
    e = MakeProbe("e");
    b->SetEnabled(false);
  };
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), (Lines{"a.Start", "d.Awake", "d.OnEnable", "e.Awake", "e.OnEnable",
                                   "b.OnDisable", "d.Start", "e.Start"}));
  EXPECT_EQ(d->updates, 1);
  EXPECT_EQ(e->updates, 1);
  EXPECT_EQ(b->updates, 0);
  b->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(), (Lines{"b.OnEnable", "b.Start"}));
  EXPECT_EQ(b->updates, 1);
}

TEST_F(Lifecycle, DestroyedDuringUpdateStillFinishesTheFrame) {
  Probe* a = MakeProbe("a", true);
  Probe* b = MakeProbe("b", true);
  Frame();
  journal.Take();
  a->onUpdate = [&](Probe&) { eng::GameObject::Destroy(&b->gameObject()); };
  Frame(0.01f);  // no fixed step this frame
  EXPECT_EQ(journal.Take(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                   "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(Lifecycle, DestroyTakesTheSubtreeChildrenFirst) {
  Probe* root = MakeProbe("root");
  Probe* child = MakeProbe("child", false, &root->transform());
  MakeProbe("grandchild", false, &child->transform());
  Frame();
  journal.Take();
  eng::GameObject::Destroy(&root->gameObject());
  eng::GameObject::Destroy(&child->gameObject());  // already going: no second OnDestroy
  Frame();
  EXPECT_EQ(journal.Take(),
            (Lines{"grandchild.OnDisable", "grandchild.OnDestroy", "child.OnDisable",
                   "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, OnDestroyMayDestroyMoreObjects) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b");
  a->onDestroy = [&](Probe&) { eng::GameObject::Destroy(&b->gameObject()); };
  Frame();
  journal.Take();
  eng::GameObject::Destroy(&a->gameObject());
  Frame();
  EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, PauseAndQuitReachActiveComponentsOnce) {
  struct AppProbe : eng::Component {
    std::vector<std::string>* out;
    explicit AppProbe(std::vector<std::string>* o) : out(o) {}
    void OnApplicationPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { out->push_back("quit"); }
  };
  std::vector<std::string> got;
  eng::GameObject::Create("on")->AddComponent<AppProbe>(&got);
  auto* off = eng::GameObject::Create("off");
  off->AddComponent<AppProbe>(&got);
  off->SetActive(false);
  engine.Pause(true);
  engine.Pause(true);
  engine.Pause(false);
  engine.Quit();
  engine.Quit();
  EXPECT_EQ(got, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Lifecycle, EngineShutdownDestroysEverythingThatWasAwake) {
  Journal local;
  {
    eng::Engine inner;
    eng::GameObject::Create("x")->AddComponent<Probe>(&local, "x");
    EXPECT_EQ(&eng::Engine::current(), &inner);
  }
  EXPECT_EQ(local.Take(), (Lines{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
  EXPECT_EQ(&eng::Engine::current(), &engine);
}

TEST_F(Lifecycle, CurrentEngineIsTheNewestStillAlive) {
  // A fixture replacing its engine builds the new one before the old goes.
  auto first = std::make_unique<eng::Engine>();
  auto second = std::make_unique<eng::Engine>();
  first.reset();
  EXPECT_EQ(&eng::Engine::current(), second.get());
  eng::GameObject::Create("x");
  EXPECT_EQ(second->objectCount(), 1u);
  second.reset();
  EXPECT_EQ(&eng::Engine::current(), &engine);
}

// Frame hooks are scheduled from what a type overrides, with nothing to
// declare: an override in a base class counts, as does one the leaf adds.
struct HookCounts {
  int update = 0, fixed = 0, late = 0;
};
class FixedBase : public eng::Component {
 public:
  explicit FixedBase(HookCounts* n) : n_(n) {}
  void FixedUpdate() override { ++n_->fixed; }

 protected:
  HookCounts* n_;
};
class FixedAndUpdate : public FixedBase {
 public:
  using FixedBase::FixedBase;
  void Update() override { ++n_->update; }
};
class LateOnly : public eng::Component {
 public:
  explicit LateOnly(HookCounts* n) : n_(n) {}
  void LateUpdate() override { ++n_->late; }

 private:
  HookCounts* n_;
};

TEST_F(Lifecycle, EveryOverriddenFrameHookRunsWithoutADeclaredMask) {
  static_assert(eng::HooksOf<eng::Component>() == 0);
  static_assert(eng::HooksOf<FixedBase>() == eng::Component::kFixedUpdate);
  static_assert(eng::HooksOf<FixedAndUpdate>() ==
                (eng::Component::kFixedUpdate | eng::Component::kUpdate));
  static_assert(eng::HooksOf<LateOnly>() == eng::Component::kLateUpdate);

  HookCounts leaf, late;
  auto* obj = eng::GameObject::Create("o");
  obj->AddComponent<FixedAndUpdate>(&leaf);
  obj->AddComponent<LateOnly>(&late);
  Frames(3);  // one fixed step per 0.02 s frame
  EXPECT_EQ(leaf.update, 3);
  EXPECT_EQ(leaf.fixed, 3);
  EXPECT_EQ(late.late, 3);

  // Disabling takes it off every list it was on, enabling puts it back.
  obj->SetActive(false);
  Frame();
  obj->SetActive(true);
  Frame();
  EXPECT_EQ(leaf.update, 4);
  EXPECT_EQ(leaf.fixed, 4);
  EXPECT_EQ(late.late, 4);
}

}  // namespace
}  // namespace core_test
