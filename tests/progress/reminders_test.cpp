// GlobalConfig's hooks outside a level: the reminder series and the
// notification permission at start-up, the schedule file and its listing,
// and the app-state changes fed by the engine's pause.
#include <filesystem>
#include <fstream>

#include "game/progress/game_define.h"
#include "platform/app_state.h"
#include "platform/desktop/local_notifications_desktop.h"
#include "platform/desktop/permissions_desktop.h"
#include "progress_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs GlobalConfig's start and pause hooks against the desktop notification and permission
// services, with the schedule file in a temporary directory and the wall clock set to a fixed
// time. Install swaps in new service objects while the file and the preferences stay, so one test
// can play several launches in a row. Start then creates the game objects and runs the frame that
// starts them, so Install has to come first when a launch needs a different permission state.
class RemindersTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // The process id keeps test processes running side by side out of each other's files.
    dir = fs::temp_directory_path() / ("fc_reminders_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Install(true);
    engine().wallClock().Set({2024, 3, 4, 21, 30, 0});
  }
  void TearDown() override {
    // The base goes first: it destroys the engine while the services are still installed.
    ProgressTest::TearDown();
    platform::LocalNotifications::Install(nullptr);
    platform::Permissions::Install(nullptr);
    fs::remove_all(dir);
  }
  // A new launch's services on the same data dir.
  void Install(bool granted) {
    platform::LocalNotifications::Install(std::make_unique<platform::DesktopNotifications>(path()));
    auto p = std::make_unique<platform::DesktopPermissions>(granted);
    // Taken before the move, since the installed service then owns the object. The pointer is good
    // only until the next Install replaces it.
    permissions = p.get();
    platform::Permissions::Install(std::move(p));
  }
  std::string path() const { return (dir / "notifications.json").string(); }
  std::vector<platform::ScheduledNotification> Pending() {
    return platform::LocalNotifications::Get().Pending();
  }
  // On a repeated call the newest GlobalConfig becomes the registered one, while the extra
  // RemoteConfig is dropped as a copy.
  void Start() {
    MakeRemoteConfig();
    MakeGlobalConfig();
    Frames(1);
  }
  fs::path dir;
  platform::DesktopPermissions* permissions = nullptr;
};

TEST_F(RemindersTest, FirstStartSchedulesTheSeriesOnceSecondStartOnlyAsksAgain) {
  // Replaces the granted service from SetUp, so that the start has a reason to ask.
  Install(false);
  Start();
  EXPECT_EQ(permissions->requests(), 1);
  const auto list = Pending();
  ASSERT_EQ(list.size(), 8u);
  // Days after the start: 4 March 21:30 plus 1 is 5 March 21:30, and plus 14 is 18 March 21:30.
  const int days[] = {1, 2, 4, 6, 8, 10, 12, 14};
  for (size_t i = 0; i < list.size(); ++i) {
    const auto want = eng::LocalDateTime::FromSeconds(
        eng::LocalDateTime{2024, 3, 4, 21, 30, 0}.ToSeconds() + days[i] * 86400);
    EXPECT_EQ(list[i].fireAt.ToString(), want.ToString()) << i;
    EXPECT_EQ(list[i].title, "Fuse & Clash!");
    EXPECT_EQ(list[i].text, "Come get your free coins");
    EXPECT_EQ(list[i].smallIcon, "icon_1");
    EXPECT_EQ(list[i].largeIcon, "icon_0");
    EXPECT_EQ(list[i].data, "");
  }
  auto* desktop =
      dynamic_cast<platform::DesktopNotifications*>(&platform::LocalNotifications::Get());
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->channel().id, "channel_id");
  EXPECT_EQ(desktop->channel().name, "Default Channel");
  EXPECT_EQ(desktop->channel().description, "Generic notifications");
  EXPECT_EQ(desktop->channel().importance, platform::NotificationImportance::High);
  EXPECT_EQ(prefs().GetInt(GameDefine::is_set_up_notification), 1);

  // The next launch, two days on, reads the same schedule and adds nothing.
  engine().wallClock().Advance(2 * 86400);
  Install(false);
  EXPECT_EQ(Pending().size(), 8u) << "the schedule is kept in the data dir";
  Start();
  // Install made a new permissions object whose count began again, so 1 is this launch's request
  // alone.
  EXPECT_EQ(permissions->requests(), 1) << "asked again at every start until granted";
  ASSERT_EQ(Pending().size(), 8u);
  // Still counted from the first start, although the clock now stands at 6 March 21:30 and this
  // time has passed.
  EXPECT_EQ(Pending()[0].fireAt.ToString(), "2024-03-05 21:30:00");

  // Granted: no request at all.
  Install(true);
  Start();
  EXPECT_EQ(permissions->requests(), 0);
}

TEST_F(RemindersTest, ListingShowsTheScheduleAndSurvivesBadFiles) {
  Start();
  const auto lines = platform::ListScheduleFile(path(), {2024, 3, 6, 0, 0, 0});
  // One channel line and the 8 reminders. With the listing time at midnight on 6 March, only the
  // one of 5 March is due.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "channel channel_id (Default Channel, high)");
  EXPECT_EQ(lines[1],
            "2024-03-05 21:30:00  Fuse & Clash! - Come get your free coins  [icons icon_1/icon_0]"
            "  (due)");
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(lines[8].rfind("2024-03-18 21:30:00", 0), 0u);
  EXPECT_EQ(lines[8].find("(due)"), std::string::npos);

  struct Case {
    const char* text;
    const char* says;
  } bad[] = {{"{not json", "unreadable"}, {"[1, 2]", "unreadable"}, {"{}", "unreadable"}};
  for (const Case& c : bad) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // listing reads it.
    std::ofstream(path()) << c.text;
    const auto out = platform::ListScheduleFile(path(), {2024, 3, 6, 0, 0, 0});
    ASSERT_EQ(out.size(), 1u) << c.text;
    EXPECT_NE(out[0].find(c.says), std::string::npos) << c.text;
    // A launch on a broken file starts empty and writes a good one.
    Install(true);
    EXPECT_TRUE(Pending().empty()) << c.text;
    // Logged takes the captured lines away, so each bad file has to bring its own warning.
    EXPECT_TRUE(Logged("starting with an empty schedule")) << c.text;
  }
  fs::remove(path());
  EXPECT_NE(platform::ListScheduleFile(path(), {})[0].find("no notifications scheduled"),
            std::string::npos);
}

TEST_F(RemindersTest, LeavingAndComingBackLogsEachChange) {
  Start();
  eng::Log::TakeCaptured();
  engine().Pause(true);
  EXPECT_TRUE(Logged("App State changed to : Background"));
  engine().Pause(false);
  auto lines = eng::Log::TakeCaptured();
  bool foreground = false;
  for (auto& l : lines) foreground = foreground || l.text == "App State changed to : Foreground";
  EXPECT_TRUE(foreground);
  // A store that is gone no longer hears the notifier.
  const size_t subscribed = platform::AppStateNotifier::Get().subscribers();
  // The count was read before this, and the frame below lets the removal finish. Comparing with
  // that count avoids assuming how many others are subscribed.
  eng::GameObject::Destroy(&GlobalConfig::instance->gameObject());
  Frames(1);
  EXPECT_EQ(platform::AppStateNotifier::Get().subscribers(), subscribed - 1);
}

}  // namespace
