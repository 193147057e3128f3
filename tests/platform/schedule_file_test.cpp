// The desktop notification stand-in's schedule file: a disk that fills up
// while the schedule is rewritten leaves the reminders already on disk.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "platform/desktop/local_notifications_desktop.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Writes eight reminders, then makes a second client add a ninth under a file size limit that the
// rewritten schedule cannot fit. The failed save must log one warning, keep the ninth in that
// client's memory, and leave the old file intact for a third client to load. Each client reads the
// path when constructed, so the scopes stand for separate starts of the program.
TEST(ScheduleFile, FullDiskKeepsTheRemindersOnDisk) {
  std::string tmpl = (fs::temp_directory_path() / "fc_schedule_XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string path = tmpl + "/notifications.json";
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  const platform::NotificationChannel channel{"channel_id", "Default Channel",
                                              "Generic notifications",
                                              platform::NotificationImportance::High};
  {
    platform::DesktopNotifications n(path);
    n.Initialize(true, channel);
    for (int day : {1, 2, 4, 6, 8, 10, 12, 14})
      n.Schedule("Fuse & Clash!", "Come get your free coins", day * 86400, "icon_1", "icon_0", "");
  }
  // Drops what the first client logged, so the count below covers only the failed save.
  eng::Log::TakeCaptured();
  {
    // A later start schedules one more while the disk is full.
    test_support::FileSizeLimit full(1024);
    // Declared after the limit and so destroyed before it, which keeps the limit in force for the
    // client's whole life.
    platform::DesktopNotifications n(path);
    ASSERT_EQ(n.Pending().size(), 8u);
    n.Schedule("Fuse & Clash!", "Come get your free coins", 86400, "icon_1", "icon_0", "");
    EXPECT_EQ(n.Pending().size(), 9u);
  }
  int warnings = 0;
  for (auto& l : eng::Log::TakeCaptured())
    warnings += l.level == eng::LogLevel::Warning && l.text.find(path) != std::string::npos;
  EXPECT_EQ(warnings, 1) << "the failed save says so";
  platform::DesktopNotifications next(path);
  EXPECT_EQ(next.Pending().size(), 8u);
  // The listing has one entry more than the reminders: the client above loaded eight from this
  // same file, so 9 does not mean the ninth was saved.
  EXPECT_EQ(platform::ListScheduleFile(path, eng::LocalDateTime{2024, 1, 1, 0, 0, 0}).size(), 9u);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  eng::Log::SetCapture(false);
  eng::Log::SetQuiet(false);
  fs::remove_all(tmpl);
}

}  // namespace
