// The remote-settings client of a replay on its own: it answers on the
// recorded frames with the recorded values, and a file that holds no answer
// (a report that starts after the fetch) still lets the load end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/replay/remote_settings_replay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using platform::LastFetchStatus;

struct Played {
  std::vector<int> answeredOn;  // frames whose task phase ran a fetch's continuation
  std::optional<std::string> startCoin;
  LastFetchStatus last = LastFetchStatus::Pending;
};

// Fetches on frame 1 (as the game's load does), activates when answered, and
// plays the recorded `frames` through.
Played Play(const std::vector<eng::Json>& frames) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  app::ReplayRemoteConfig client(frames);
  auto owner = std::make_shared<bool>(true);
  Played run;
  for (size_t i = 0; i < frames.size(); ++i) {
    client.BeginFrame(frames[i]);
    if (i == 1)
      client.Fetch(owner, [&] {
        run.answeredOn.push_back(static_cast<int>(i));
        client.Activate(owner, nullptr);
      });
    engine.Step(1.f / 60.f);
  }
  run.startCoin = client.GetString("StartCoin");
  run.last = client.lastFetchInfo().status;
  return run;
}

TEST(ReplayRemoteSettings, AnswersOnTheRecordedFrameWithTheRecordedValues) {
  std::vector<eng::Json> frames(6, eng::Json{{"dt", 0.016}});
  frames[1]["rc"] = {{{"fetch", {{"status", "Pending"}, {"reason", ""}}}}};
  frames[4]["rc"] = {{{"answer", {{"status", "Success"}, {"reason", ""}}}},
                     {{"activate", eng::Json::array({eng::Json::array({"StartCoin", "800"}),
                                                     eng::Json::array({"LvShowRate", "3"})})}}};
  Played run = Play(frames);
  EXPECT_EQ(run.answeredOn, std::vector<int>{4});
  EXPECT_EQ(run.startCoin, "800");
  EXPECT_EQ(run.last, LastFetchStatus::Success);
}

TEST(ReplayRemoteSettings, AFileWithoutAnAnswerEndsTheFetchAsFailedAtOnce) {
  Played run = Play(std::vector<eng::Json>(4, eng::Json{{"dt", 0.016}}));
  EXPECT_EQ(run.answeredOn, std::vector<int>{1});  // the task phase after the call
  EXPECT_EQ(run.startCoin, std::nullopt);
  EXPECT_EQ(run.last, LastFetchStatus::Failure);
}

}  // namespace
