// Events changed while they are raised, and the main-thread task queue fed
// from worker threads.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core_fixture.h"
#include "engine/core/internal/task_queue.h"

namespace core_test {
namespace {

// The event tests change the subscriber list, or raise again, from inside a handler. A handler
// removed during a raise no longer runs even if its turn was still to come, and one added then
// waits for the next raise. The queue tests post closures from workers, tasks and updates; a frame
// runs the waiting ones on the main thread at its start, so anything posted later in the frame is
// left for the next.
TEST(Events, SubscribersChangedDuringARaiseTakeEffectAsDocumented) {
  eng::Event<int> ev;
  std::vector<std::string> got;
  // The handlers capture these ids by reference because each id is known only once its Subscribe
  // has returned.
  int self = 0, later = 0;
  self = ev.Subscribe([&](int v) {
    got.push_back("self" + std::to_string(v));
    ev.Unsubscribe(self);
  });
  ev.Subscribe([&](int v) {
    got.push_back("remover" + std::to_string(v));
    ev.Unsubscribe(later);
    ev.Subscribe([&](int w) { got.push_back("added" + std::to_string(w)); });
  });
  later = ev.Subscribe([&](int v) { got.push_back("later" + std::to_string(v)); });

  ev.Raise(1);
  EXPECT_EQ(got, (std::vector<std::string>{"self1", "remover1"}));
  got.clear();
  ev.Raise(2);
  EXPECT_EQ(got, (std::vector<std::string>{"remover2", "added2"}));
  // self and later are gone, remover stays, and each of the two raises added one more: 1 + 2 = 3.
  EXPECT_EQ(ev.count(), 3u);
}

TEST(Events, NestedRaiseAndClearInsideAHandler) {
  eng::Event<> ev;
  int outer = 0, inner = 0;
  ev.Subscribe([&] {
    // Only the first call raises again, which ends the recursion. The second handler runs once in
    // the nested raise and once in the outer one.
    if (++outer == 1) ev.Raise();
  });
  ev.Subscribe([&] { ++inner; });
  ev.Raise();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 2);

  eng::Event<> once;
  int after = 0;
  // Clear also stops the raise in progress, so the second handler never gets its turn.
  once.Subscribe([&] { once.Clear(); });
  once.Subscribe([&] { ++after; });
  once.Raise();
  once.Raise();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(once.count(), 0u);
}

TEST(Events, UnsubscribingAnUnknownIdIsHarmless) {
  eng::Event<> ev;
  int n = 0;
  int id = ev.Subscribe([&] { ++n; });
  ev.Unsubscribe(0);
  ev.Unsubscribe(id + 100);
  ev.Unsubscribe(id);
  ev.Unsubscribe(id);
  ev.Raise();
  EXPECT_EQ(n, 0);
}

using TaskQueueTest = EngineTest;

TEST_F(TaskQueueTest, WorkerPostsRunOnTheMainThreadAtTheNextFrameStart) {
  constexpr int kThreads = 4, kPerThread = 500;
  // Plain vectors and a plain bool need no lock here, because they are touched only by the tasks,
  // which run on the main thread, and by the test itself.
  std::vector<std::vector<int>> seen(kThreads);
  const auto mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        engine.mainThread().Post([&, t, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainId;
          seen[t].push_back(i);
        });
    });
  // Joining first means all 2000 posts are queued before the frame, so a single frame has to run
  // them all.
  for (auto& w : workers) w.join();
  EXPECT_TRUE(seen[0].empty());  // nothing runs before the frame
  Frame();
  EXPECT_TRUE(allOnMain);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), size_t(kPerThread));
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);  // per-thread order kept
  }
  EXPECT_TRUE(engine.mainThread().empty());
}

TEST_F(TaskQueueTest, PostsWhileTheFrameRunsWaitForTheNextOne) {
  Probe* p = MakeProbe("p");
  std::vector<std::string> order;
  engine.mainThread().Post([&] {
    order.push_back("first");
    engine.mainThread().Post([&] { order.push_back("from a task"); });
  });
  p->onUpdate = [&](Probe&) {
    // Update runs every frame; without this guard the second frame would post again.
    if (eng::Time().frameCount == 1)
      engine.mainThread().Post([&] { order.push_back("from update"); });
  };
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  Frame();
  // The queue keeps posting order: the task ran at the start of frame 1, before Update, so its
  // post comes first.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "from a task", "from update"}));
}

TEST_F(TaskQueueTest, PostingWhileTheMainThreadDrainsLosesNothing) {
  // stop and posted are shared by both threads and so are atomic. ran changes only inside tasks on
  // the main thread.
  std::atomic<bool> stop{false};
  std::atomic<int> posted{0};
  int ran = 0;
  std::thread worker([&] {
    while (!stop) {
      engine.mainThread().Post([&] { ++ran; });
      ++posted;
    }
  });
  while (posted < 2000) Frame();
  stop = true;
  worker.join();
  // Tasks posted after the last drain are still waiting. With the worker joined, one more frame
  // empties the queue and the two totals can be compared.
  Frame();
  EXPECT_EQ(ran, posted.load());
}

}  // namespace
}  // namespace core_test
