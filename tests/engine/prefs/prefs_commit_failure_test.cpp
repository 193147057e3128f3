// A store whose commits keep failing (here: another process holds the write
// lock) keeps its changes, tells the log once and then rarely, and says when
// commits work again.
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/prefs/internal/commit_failures.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace {

using eng::Prefs;

struct Counts {
  int errors = 0, recovered = 0;
  std::vector<std::string> errorTexts;
};

Counts CountLines() {
  Counts c;
  for (auto& l : eng::Log::TakeCaptured()) {
    if (l.level == eng::LogLevel::Error) {
      ++c.errors;
      c.errorTexts.push_back(l.text);
    }
    c.recovered += l.text.find("work again") != std::string::npos;
  }
  return c;
}

TEST_F(PrefsFileTest, LockedDatabaseFailsQuietlyEveryFrameAndRecovers) {
  eng::Engine engine;
  Prefs::Install(std::make_unique<Prefs>(path));
  Prefs::Get().SetInt("coin", 1);
  engine.Step(0.02f);
  ASSERT_EQ(OnDisk("coin"), "1");
  eng::Log::TakeCaptured();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int frame = 0; frame < 6; ++frame) {
    Prefs::Get().SetInt("coin", 10 + frame);
    engine.Step(0.02f);
  }
  Counts during = CountLines();
  EXPECT_EQ(during.errors, 1);
  ASSERT_FALSE(during.errorTexts.empty());
  EXPECT_NE(during.errorTexts[0].find(path), std::string::npos);
  EXPECT_NE(during.errorTexts[0].find("locked by another process"), std::string::npos)
      << during.errorTexts[0];
  EXPECT_EQ(Prefs::Get().GetInt("coin"), 15);  // reads still see the newest value

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The frame-end commit waits a while before it tries a locked store again.
  std::this_thread::sleep_for(std::chrono::duration<double>(eng::CommitFailures::kFirstLockedWait));
  engine.Step(0.02f);
  Counts after = CountLines();
  EXPECT_EQ(after.errors, 0);
  EXPECT_EQ(after.recovered, 1);
  EXPECT_EQ(OnDisk("coin"), "15");  // nothing kept back was lost
  engine.Step(0.02f);
  EXPECT_EQ(CountLines().recovered, 0);
}

TEST(CommitFailures, FirstAtOnceThenAtMostEveryTenSecondsWithACount) {
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  eng::Log::TakeCaptured();
  eng::CommitFailures f;
  // One failure per frame at 60 frames a second for 25 s.
  for (int frame = 0; frame < 25 * 60; ++frame) f.Failed(100 + frame / 60.0, "p.db", "disk full");
  std::vector<std::string> lines;
  for (auto& l : eng::Log::TakeCaptured()) lines.push_back(l.text);
  ASSERT_EQ(lines.size(), 3u);  // at 0 s, 10 s and 20 s
  EXPECT_NE(lines[0].find("disk full"), std::string::npos);
  EXPECT_NE(lines[1].find("600 more failed in the last 10 s"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("600 more failed in the last 10 s"), std::string::npos) << lines[2];

  f.Succeeded("p.db");
  f.Succeeded("p.db");
  lines.clear();
  for (auto& l : eng::Log::TakeCaptured()) lines.push_back(l.text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("work again after 1500 failed"), std::string::npos) << lines[0];

  // A new run of failures is reported at once again.
  f.Failed(200, "p.db", "disk full");
  EXPECT_EQ(eng::Log::TakeCaptured().size(), 1u);
  eng::Log::SetCapture(false);
}

// Tries of a locked store come at growing intervals up to a cap; any other
// failure, and a success, put the next try back at the next frame.
TEST(CommitFailures, LockedStoreIsTriedAgainAtGrowingIntervals) {
  eng::Log::SetQuiet(true);
  eng::CommitFailures f;
  using F = eng::CommitFailures;
  EXPECT_TRUE(f.Due(0));
  double t = 100;
  for (double wait : {F::kFirstLockedWait, 2 * F::kFirstLockedWait, 4 * F::kFirstLockedWait}) {
    f.Failed(t, "p.db", "locked", true);
    EXPECT_FALSE(f.Due(t + wait * 0.99)) << wait;
    EXPECT_TRUE(f.Due(t + wait)) << wait;
    t += wait;
  }
  for (int i = 0; i < 20; ++i) f.Failed(t, "p.db", "locked", true);
  EXPECT_TRUE(f.Due(t + F::kMaxLockedWait));
  f.Failed(t, "p.db", "disk full");
  EXPECT_TRUE(f.Due(t));
  f.Failed(t, "p.db", "locked", true);
  f.Succeeded("p.db");
  EXPECT_TRUE(f.Due(t));
  f.Failed(t, "p.db", "locked", true);  // a new run starts from the first wait
  EXPECT_TRUE(f.Due(t + F::kFirstLockedWait));
  eng::Log::SetQuiet(false);
}

}  // namespace
