// The headless host: the fixed step it hands the loop, its refusal of a
// broken step, and that it runs audio without a device and draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

namespace {

// Makes hosts straight from the factory, with no engine or loop around them, and checks what they
// report. The first test covers the step: BeginFrame must return the same value as fixedStep on
// repeated calls, and zero, negative and NaN steps all become 1/60. The second takes one host
// through Start, three frames and Shutdown.
TEST(HeadlessHost, EveryFrameIsTheFixedStepAndABrokenStepFallsBackTo60PerSecond) {
  eng::Log::SetQuiet(true);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double step, expected;
  } cases[] = {
      {0.02, 0.02}, {1.0 / 30.0, 1.0 / 30.0}, {0, 1.0 / 60.0}, {-1, 1.0 / 60.0}, {nan, 1.0 / 60.0}};
  for (const Case& c : cases) {
    auto host = eng::MakeHeadlessHost(c.step);
    EXPECT_DOUBLE_EQ(host->fixedStep(), c.expected) << c.step;
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(host->BeginFrame(), c.expected) << c.step;
  }
}

TEST(HeadlessHost, RunsNullAudioDrawsNothingAndNeverCloses) {
  eng::Log::SetQuiet(true);
  // Cleared first, so the check after Start shows that the host set the flag.
  eng::Application::SetHeadless(false);
  auto host = eng::MakeHeadlessHost(1.0 / 60.0);
  std::string error;
  ASSERT_TRUE(host->Start({}, error)) << error;
  EXPECT_TRUE(eng::Application::isHeadless());
  EXPECT_STREQ(eng::Audio::backendName(), "null");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(host->PumpEvents());
    host->BeginFrame();
    host->EndFrame();
  }
  EXPECT_FALSE(host->drawsFrames());
  EXPECT_FALSE(host->SaveScreenshot("/tmp/never.png", error));
  // A refused screenshot must leave a message as well as return false.
  EXPECT_FALSE(error.empty());
  host->Shutdown();
  EXPECT_FALSE(eng::Audio::started());
}

}  // namespace
