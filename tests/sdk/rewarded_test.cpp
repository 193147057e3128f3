// Rewarded ads and their stand-ins: what pays, what fails, what shows, and
// the named events each path sends, in order.
#include "engine/ui/simple_animation.h"
#include "game/ui/ui_controller.h"
#include "tests/sdk/ads_fixture.h"

namespace {

using platform::AdViewer;
using platform::FullScreenKind;
using platform::RewardTiming;
using Names = std::vector<std::string>;

const Names kRewardedShown = {
    "af_rewarded_ad_eligible", "vantor_game_ad_show_rewarded_video_not_specified",
    "vantor_game_ad_show", "af_rewarded_displayed", "vantor_game_ad_opened_rewarded_video"};
const Names kRewardedDone = {"af_rewarded_ad_completed", "vantor_game_ad_complete_rewarded_video"};
const Names kRewardedReloaded = {"af_rewarded_api_called"};
// The rewarded request is logged as eligible first, then the interstitial runs its own sequence;
// no rewarded done names appear although the reward is paid.
const Names kInterstitialInstead = {"af_rewarded_ad_eligible",
                                    "af_inters_ad_eligible",
                                    "vantor_game_ad_show_interstitial_not_specified",
                                    "vantor_game_ad_show",
                                    "af_inters_displayed",
                                    "vantor_game_ad_opened_interstitial",
                                    "vantor_game_ad_complete_interstitial"};

// Takes a by value, so the shared constants passed in stay unchanged.
Names Join(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Counts the callbacks while stepping the ad to its end, then compares the whole event list, so an
// extra, missing or misplaced name fails too. Past the grace, for example, the list is five shown
// names, one reload and two done names, with no reward and one fail.
TEST_F(AdsTest, RewardedPathsPayOnlyAWatchedAd) {
  struct Case {
    const char* name;
    platform::AdFill fill;
    AdViewer viewer;
    RewardTiming timing;
    FullScreenKind shows;
    // How often each callback runs. With nothing ready both stay at 0: the player gets a notice
    // instead.
    int rewards, fails;
    Names events;
    bool reloadBeforeReward = false;  // the next ad's load ends before the reward event
  };
  const Case cases[] = {
      {"watched",
       {},
       AdViewer::Watch,
       RewardTiming::BeforeClose,
       FullScreenKind::Rewarded,
       1,
       0,
       Join(kRewardedShown, kRewardedDone)},
      {"closed early",
       {},
       AdViewer::CloseEarly,
       RewardTiming::BeforeClose,
       FullScreenKind::Rewarded,
       0,
       1,
       kRewardedShown},
      {"reward with the close",
       {},
       AdViewer::Watch,
       RewardTiming::WithClose,
       FullScreenKind::Rewarded,
       1,
       0,
       Join(kRewardedShown, kRewardedDone)},
      // A moment after the close: the decision waits for it.
      {"late reward",
       {},
       AdViewer::Watch,
       RewardTiming::Late,
       FullScreenKind::Rewarded,
       1,
       0,
       Join(kRewardedShown, kRewardedDone)},
      // Past the wait: counted by analytics, but pays nothing.
      {"reward past the grace",
       {},
       AdViewer::Watch,
       RewardTiming::AfterGrace,
       FullScreenKind::Rewarded,
       0,
       1,
       kRewardedShown,
       true},
      {"interstitial instead",
       {.rewarded = false},
       AdViewer::Watch,
       RewardTiming::BeforeClose,
       FullScreenKind::Interstitial,
       1,
       0,
       kInterstitialInstead},
      {"nothing ready",
       {.rewarded = false, .interstitial = false},
       AdViewer::Watch,
       RewardTiming::BeforeClose,
       FullScreenKind::None,
       0,
       0,
       {"af_rewarded_ad_eligible"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({.ads = {.fill = c.fill, .viewer = c.viewer, .rewardTiming = c.timing}});
    const size_t mark = Mark();
    int rewards = 0, fails = 0;
    bool toldWholeVideo = false;
    ads->ShowRewardedAd([&] { ++rewards; },
                        [&] {
                          ++fails;
                          // Read inside the callback, as the animation may have stopped by the
                          // time the checks below run.
                          toldWholeVideo =
                              UIController::instance->animRewardNeedsWholeVideo->isPlaying();
                        },
                        3, LevelDifficulty::Normal, "", false);
    // Read straight after the request for the same reason, before a frame passes.
    const bool noticeNoVideo = UIController::instance->animAdsNotAvailable->isPlaying();
    EXPECT_EQ(Stage().showing(), c.shows);
    bool paidInsideTheClose = false;
    while (Stage().showing() != FullScreenKind::None) {
      Frames(1);
      // Looks at the frame in which the ad goes away: a callback already counted by then means the
      // decision did not wait for the next frame. With no ad the loop never runs and the flag
      // stays false.
      paidInsideTheClose |= Stage().showing() == FullScreenKind::None && rewards + fails > 0;
    }
    EXPECT_FALSE(paidInsideTheClose);  // the decision comes one frame after the close
    // Past the reward's grace and the latest reward.
    Seconds(c.shows == FullScreenKind::Rewarded ? 2.5 : 0.5);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(fails, c.fails);
    // A rewarded video that earned nothing says why.
    EXPECT_EQ(toldWholeVideo, c.fails > 0);
    // After a close the network loads the next ad of that kind.
    Names expected = c.events;
    if (c.shows == FullScreenKind::Rewarded) expected = Join(expected, kRewardedReloaded);
    // Must follow the append above: in this case the reload is logged first and the done names
    // after it.
    if (c.reloadBeforeReward) expected = Join(expected, kRewardedDone);
    if (c.shows == FullScreenKind::Interstitial)
      expected = Join(expected, {"af_inters_api_called"});
    EXPECT_EQ(Named(mark), expected);
    EXPECT_EQ(noticeNoVideo, c.shows == FullScreenKind::None);
    TearDown();
  }
}

// Reads the events by position: the eligible event sits at the mark, the one named after the place
// comes next and the full one after that. The place is trimmed, lowercased and its inner space
// turned into an underscore, so "  Main Menu " gives main_menu, while an empty place gives
// not_specified.
TEST_F(AdsTest, ShowEventsCarryTheRequestValues) {
  struct Case {
    int level;
    LevelDifficulty difficulty;
    std::string where;
    const char* minorName;
    const char* afLevel;
    const char* afDifficulty;
    const char* afWhere;
  };
  const Case cases[] = {
      {3, LevelDifficulty::Normal, "", "vantor_game_ad_show_rewarded_video_not_specified", "3",
       "normal", "not_specified"},
      {12, LevelDifficulty::Hard, "  Main Menu ", "vantor_game_ad_show_rewarded_video_main_menu",
       "12", "hard", "main_menu"},
      {1, LevelDifficulty::Easy, "home", "vantor_game_ad_show_rewarded_video_home", "1", "easy",
       "home"},
  };
  for (const Case& c : cases) {
    Load();
    const size_t mark = Mark();
    ads->ShowRewardedAd(nullptr, nullptr, c.level, c.difficulty, c.where, false);
    const auto& ev = Journal();
    // Guards the two indexed reads below, the furthest of which is mark + 2.
    ASSERT_GE(ev.size(), mark + 3);
    const auto& minor = ev[mark + 1];
    const auto& full = ev[mark + 2];
    EXPECT_EQ(minor.name, c.minorName);
    EXPECT_EQ(TextParam(minor, "af_type"), "rewarded_video");
    EXPECT_EQ(TextParam(minor, "af_where"), c.afWhere);
    EXPECT_EQ(TextParam(minor, "app_version"), eng::Application::version());
    EXPECT_EQ(full.name, "vantor_game_ad_show");
    EXPECT_EQ(TextParam(full, "af_level"), c.afLevel);
    EXPECT_EQ(TextParam(full, "af_difficulty"), c.afDifficulty);
    EXPECT_EQ(TextParam(full, "af_where"), c.afWhere);
    // Values in the order the events list them.
    std::vector<std::string> keys;
    for (auto& p : full.params) keys.push_back(p.name);
    // Comparing whole lists also catches an extra or a missing parameter.
    EXPECT_EQ(keys, (std::vector<std::string>{"af_type", "af_level", "af_difficulty", "af_where",
                                              "app_version"}));
    UntilAdGone();
    TearDown();
  }
}

}  // namespace
