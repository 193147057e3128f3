// Object pool by name: Get places and activates, Return deactivates, and the
// misuse cases are refused with a log line.
#include <gtest/gtest.h>

#include <array>

#include "core_fixture.h"

namespace core_test {
namespace {

// Exercises the named object pool through eng::Pool(), each test registering its own pools first.
// Results are read from three sides: the pointers that Get hands out, the pool's counters, and the
// journal in which the probes record their lifecycle callbacks. Building the templates writes to
// that journal too, so a test interested in later events empties it with Take() beforehand.
// Refused calls are confirmed by counting log lines. Destruction lands during Frame(), so a test
// that destroys an object runs a frame before looking at the pool again.
class PoolTest : public EngineTest {
 protected:
  // Registers pool `name` whose template is an object with a probe.
  void Register(const std::string& name, int size, bool canGrow) {
    eng::Pool().Register(
        name,
        [this, name] {
          // The factory captures name by value, so it does not depend on the reference parameter
          // of Register once that call has returned.
          auto* o = eng::GameObject::Create(name);
          o->AddComponent<Probe>(&journal, name);
          return o;
        },
        size, canGrow);
  }
};

TEST_F(PoolTest, TemplatesWaitInactiveUnderThePoolRoot) {
  Register("Unit", 2, false);
  // Each template is created active and switched off at once, so Awake has already run before the
  // first Get. Start is missing because no frame has passed.
  EXPECT_EQ(journal.Take(), (Lines{"Unit.Awake", "Unit.OnEnable", "Unit.OnDisable", "Unit.Awake",
                                   "Unit.OnEnable", "Unit.OnDisable"}));
  EXPECT_EQ(eng::Pool().size("Unit"), 2);
  EXPECT_EQ(eng::Pool().available("Unit"), 2);
  // Find does not report the waiting objects, although the child count below shows both of them
  // under [Pool].
  EXPECT_EQ(engine.Find("Unit"), nullptr);
  ASSERT_NE(engine.Find("[Pool]"), nullptr);
  EXPECT_EQ(engine.Find("[Pool]")->transform().childCount(), 2);
}

TEST_F(PoolTest, GetPlacesAndActivatesReturnDeactivates) {
  Register("Unit", 1, false);
  journal.Take();
  const glm::quat rot = eng::Euler(0, 90, 0);
  eng::GameObject* u = eng::Pool().Get("Unit", {1, 2, 3}, rot);
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->activeInHierarchy());
  EXPECT_LT(glm::distance(u->transform().position(), glm::vec3(1, 2, 3)), 1e-5f);
  EXPECT_GT(std::abs(glm::dot(u->transform().rotation(), rot)), 1 - 1e-5f);
  EXPECT_EQ(eng::Pool().inUse("Unit"), 1);
  Frame();
  // Start comes this late because the unit was never active during a frame until Get.
  EXPECT_EQ(journal.Take(), (Lines{"Unit.OnEnable", "Unit.Start"}));

  // A routine on a pooled unit stops when it goes back (its hit flash).
  int flashes = 0;
  // The lambda captures nothing and takes the counter as a parameter: parameters are copied into
  // the coroutine frame, while captures would die with this temporary lambda at the end of the
  // statement.
  eng::StartRoutine(u->GetComponent<Probe>(), [](int* n) -> eng::Routine {
    for (;;) {
      co_await eng::next_frame();
      ++*n;
    }
  }(&flashes));
  EXPECT_TRUE(eng::Pool().Return(u));
  EXPECT_FALSE(u->activeInHierarchy());
  EXPECT_EQ(journal.Take(), (Lines{"Unit.OnDisable"}));
  Frames(2);
  // StartRoutine ran the body to its first wait, before the increment, so 0 means it was never
  // resumed.
  EXPECT_EQ(flashes, 0);
  EXPECT_EQ(eng::Pool().available("Unit"), 1);

  // The same object comes back, placed anew; Start does not run twice.
  EXPECT_EQ(eng::Pool().Get("Unit", {4, 0, 0}), u);
  EXPECT_LT(glm::distance(u->transform().position(), glm::vec3(4, 0, 0)), 1e-5f);
  Frame();
  EXPECT_EQ(journal.Take(), (Lines{"Unit.OnEnable"}));
}

TEST_F(PoolTest, ExhaustedPoolWarnsUnlessItMayGrow) {
  Register("Fixed", 1, false);
  Register("Grows", 1, true);
  ASSERT_NE(eng::Pool().Get("Fixed"), nullptr);
  EXPECT_EQ(eng::Pool().Get("Fixed"), nullptr);
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "'Fixed' is exhausted"), 1);

  eng::GameObject* a = eng::Pool().Get("Grows");
  eng::GameObject* b = eng::Pool().Get("Grows");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Registered with 1, the pool made a second object when Get found none free.
  EXPECT_EQ(eng::Pool().size("Grows"), 2);
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "'Grows'"), 0);
  // The figures keep the registered size beside what the pool grew to.
  eng::Pool().Return(a);
  const auto stats = eng::Pool().AllStats();
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].name, "Fixed");
  // Fixed has its one object out: registered 1, total 1, free 0, in use 1. Grows made a second and
  // got one back: registered 1, total 2, free 1, in use 1.
  EXPECT_EQ((std::array{stats[0].size, stats[0].total, stats[0].free, stats[0].inUse}),
            (std::array{1, 1, 0, 1}));
  EXPECT_EQ(stats[1].name, "Grows");
  EXPECT_EQ((std::array{stats[1].size, stats[1].total, stats[1].free, stats[1].inUse}),
            (std::array{1, 2, 1, 1}));

  EXPECT_EQ(eng::Pool().Get("Nope"), nullptr);
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "'Nope' does not exist"), 1);
}

TEST_F(PoolTest, MisusedReturnsAreRefusedWithALogLine) {
  Register("Coin", 2, false);
  Register("Unit", 1, false);
  eng::GameObject* coin = eng::Pool().Get("Coin");
  eng::GameObject* stranger = eng::GameObject::Create("stranger");

  // A refused return changes nothing: the coin stays active and Unit's free count stays at 1.
  EXPECT_FALSE(eng::Pool().Return("Unit", coin));  // another pool's name
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "belongs to pool 'Coin'"), 1);
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(eng::Pool().available("Unit"), 1);

  EXPECT_TRUE(eng::Pool().Return("Coin", coin));
  EXPECT_FALSE(eng::Pool().Return(coin));  // second return
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "already returned"), 1);
  // Still 2 after the double return; a third entry would let the same coin be handed out to two
  // callers.
  EXPECT_EQ(eng::Pool().available("Coin"), 2);

  EXPECT_FALSE(eng::Pool().Return(stranger));
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "'stranger' does not belong"), 1);
  EXPECT_TRUE(stranger->activeInHierarchy());
  EXPECT_FALSE(eng::Pool().Return(nullptr));
}

TEST_F(PoolTest, ReturnTakesTheObjectBackFromWhereverItWasParented) {
  Register("Efx", 1, false);
  auto* holder = eng::GameObject::Create("holder");
  eng::GameObject* fx = eng::Pool().Get("Efx");
  fx->transform().SetParent(&holder->transform());
  EXPECT_TRUE(eng::Pool().Return(fx));
  // Being back under [Pool] is what saves the object when holder is destroyed next, since children
  // go with their parent.
  EXPECT_EQ(fx->transform().parent(), &engine.Find("[Pool]")->transform());
  eng::GameObject::Destroy(holder);
  Frame();
  EXPECT_EQ(eng::Pool().Get("Efx"), fx);  // not taken with its old parent
}

TEST_F(PoolTest, DestroyedMembersLeaveThePool) {
  Register("Unit", 2, false);
  eng::GameObject* u = eng::Pool().Get("Unit");
  eng::GameObject::Destroy(u);
  Frame();
  EXPECT_EQ(eng::Pool().size("Unit"), 1);
  EXPECT_EQ(eng::Pool().inUse("Unit"), 0);
  // One of the two objects is left, so this Get succeeds and the next returns null: a destroyed
  // member is not replaced in a fixed pool.
  ASSERT_NE(eng::Pool().Get("Unit"), nullptr);
  EXPECT_EQ(eng::Pool().Get("Unit"), nullptr);
}

}  // namespace
}  // namespace core_test
