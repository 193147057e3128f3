// The stand-in ad networks' worker: callbacks run on it, in order, only when
// the main thread delivers them at a frame's end, so what they hand back
// lands on the next frame however the threads are scheduled.
#include "platform/desktop/callback_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "platform/desktop/stand_in_ads.h"

namespace {

using namespace std::chrono_literals;
using platform::CallbackThread;

TEST(CallbackThread, RunsPostsInOrderOnTheWorkerOnlyWhenDelivered) {
  CallbackThread worker;
  std::vector<int> ran;  // written by the worker, read after Deliver
  std::atomic<bool> onCaller{false};
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 5; ++i)
    worker.Post([&, i] {
      ran.push_back(i);
      if (std::this_thread::get_id() == caller) onCaller = true;
    });
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(worker.pending(), 5u);
  ASSERT_TRUE(worker.Deliver(5s));
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(onCaller);
  EXPECT_EQ(worker.pending(), 0u);
  EXPECT_TRUE(worker.Deliver(5s));  // nothing posted: nothing to wait for
}

TEST(CallbackThread, APostFromACallbackWaitsForTheNextDelivery) {
  CallbackThread worker;
  std::atomic<int> second{0};
  worker.Post([&] { worker.Post([&] { ++second; }); });
  ASSERT_TRUE(worker.Deliver(5s));
  EXPECT_EQ(second, 0);
  EXPECT_EQ(worker.pending(), 1u);
  ASSERT_TRUE(worker.Deliver(5s));
  EXPECT_EQ(second, 1);
}

TEST(CallbackThread, AStuckCallbackHoldsDeliveryOnlyUpToTheLimitUntilItCatchesUp) {
  std::atomic<bool> release{false};
  {
    CallbackThread worker;
    std::atomic<int> after{0};
    worker.Post([&] {
      while (!release) std::this_thread::sleep_for(1ms);
    });
    worker.Post([&] { ++after; });
    EXPECT_FALSE(worker.Deliver(30ms));
    EXPECT_EQ(worker.pending(), 2u);
    // Behind: the next frames hand over and go on.
    worker.Post([&] { ++after; });
    EXPECT_FALSE(worker.Deliver(5s));
    release = true;
    while (worker.pending() > 0) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(after, 2);
    // Caught up: delivery waits again.
    worker.Post([&] { ++after; });
    EXPECT_TRUE(worker.Deliver(5s));
    EXPECT_EQ(after, 3);
  }
}

// Every raise on the worker lands on the main thread on the frame after the
// one that raised it, every time.
TEST(StandInAdsDelivery, AHandOverFromTheWorkerLandsOnTheNextFrame) {
  eng::Log::SetQuiet(true);
  for (int round = 0; round < 50; ++round) {
    eng::Engine engine;
    auto& ads = platform::StandInAds::Current();
    eng::Event<int> event;
    std::vector<int64_t> landed;
    auto owner = std::make_shared<bool>(true);
    event.Subscribe([&, owner](int) {
      eng::PostToMain(owner, [&] { landed.push_back(engine.time().frameCount); });
    });
    engine.Step(1.f / 60.f);
    // Raised between frames 1 and 2: handed over at the end of frame 2.
    platform::RaiseOnWorker(ads.worker(), event, 1);
    std::this_thread::sleep_for(round % 5 == 0 ? 5ms : 0ms);
    engine.Step(1.f / 60.f);
    EXPECT_TRUE(landed.empty());
    engine.Step(1.f / 60.f);
    ASSERT_EQ(landed.size(), 1u) << "round " << round;
    EXPECT_EQ(landed[0], 3) << "round " << round;
  }
}

// A busy machine can starve the worker for seconds; a headless run still
// lands the hand-over on the next frame, or its replay would differ.
TEST(StandInAdsDelivery, AHeadlessRunWaitsForASlowCallbackPastTheWindowLimit) {
  eng::Log::SetQuiet(true);
  ASSERT_TRUE(eng::Application::isHeadless());
  eng::Engine engine;
  auto& ads = platform::StandInAds::Current();
  std::vector<int64_t> landed;
  auto owner = std::make_shared<bool>(true);
  engine.Step(1.f / 60.f);
  ads.worker().Post([&, owner] {
    std::this_thread::sleep_for(2500ms);
    eng::PostToMain(owner, [&] { landed.push_back(engine.time().frameCount); });
  });
  engine.Step(1.f / 60.f);
  engine.Step(1.f / 60.f);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0], 3);
}

}  // namespace
