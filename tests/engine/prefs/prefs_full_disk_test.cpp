// A store on a full disk or a read-only folder at open: what is on disk is
// read (never a fresh store over it), changes are kept in memory and written
// once the disk takes them again; a store that cannot be read at all is
// left untouched.
#include <fstream>
#include <sstream>

#include "tests/engine/prefs/prefs_fixture.h"
#include "tests/support/small_disk.h"

namespace {

using eng::Prefs;
using eng::PrefsState;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrefsFullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk.available()) GTEST_SKIP() << "needs root for a small tmpfs of its own; skipped";
    path = disk.path() + "/prefs.db";
    eng::Log::SetQuiet(true);
    eng::Log::SetCapture(true);
    // A player's store, closed cleanly (its log folded into the file).
    Prefs p(path);
    p.SetInt("lv", 49);
    p.SetFloat("coin", 1234);
  }
  void TearDown() override {
    eng::Log::SetCapture(false);
    eng::Log::SetQuiet(false);
  }
  int ReadBack(const char* key) {
    disk.Free();
    Prefs p(path);
    return p.GetInt(key, -1);
  }
  test_support::SmallDisk disk;
  std::string path;
};

TEST_F(PrefsFullDiskTest, FullOrReadOnlyAtOpenReadsTheStoreAndWritesOnceItCan) {
  struct Case {
    const char* what;
    void (*block)(test_support::SmallDisk&);
    void (*unblock)(test_support::SmallDisk&);
  } const cases[] = {
      {"full disk", [](test_support::SmallDisk& d) { d.Fill(); },
       [](test_support::SmallDisk& d) { d.Free(); }},
      {"read-only folder", [](test_support::SmallDisk& d) { ASSERT_TRUE(d.SetReadOnly(true)); },
       [](test_support::SmallDisk& d) { ASSERT_TRUE(d.SetReadOnly(false)); }},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.block(disk);
    {
      Prefs p(path);
      EXPECT_EQ(p.state(), PrefsState::ReadOnly);
      EXPECT_FALSE(p.stateReason().empty());
      EXPECT_EQ(p.GetInt("lv"), 49 + round);
      EXPECT_EQ(p.GetFloat("coin"), 1234);
      p.SetInt("lv", 50 + round);
      p.Flush();  // still blocked: kept
      EXPECT_EQ(p.GetInt("lv"), 50 + round);
      c.unblock(disk);
      p.Flush();  // takes it now
      EXPECT_EQ(p.state(), PrefsState::Saved);
    }
    EXPECT_EQ(ReadBack("lv"), 50 + round);
    ++round;
  }
}

TEST_F(PrefsFullDiskTest, KilledGamesStoreOnAFullDiskIsReadOrLeftUntouched) {
  // A killed game's store (its newest changes still in the log) and no room
  // for the index the log needs.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value = 77 WHERE key = 'lv'",
                 nullptr, nullptr, nullptr);
    // Copies of the three files as a kill would leave them.
    for (const char* s : {"", "-wal"})
      std::filesystem::copy_file(path + s, disk.path() + "/killed.db" + s);
    sqlite3_close(db);
  }
  const std::string killed = disk.path() + "/killed.db";
  const std::string before = Bytes(killed) + Bytes(killed + "-wal");
  disk.Fill();
  {
    Prefs p(killed);
    // Read from its log where SQLite can; never an empty store in its place.
    if (p.state() == PrefsState::ReadOnly) {
      EXPECT_EQ(p.GetInt("lv"), 77);
    } else {
      EXPECT_EQ(p.state(), PrefsState::Unreadable);
      EXPECT_FALSE(p.HasKey("lv"));
      p.SetInt("lv", 1);
      p.Flush();
      EXPECT_EQ(Bytes(killed) + Bytes(killed + "-wal"), before);
    }
  }
  disk.Free();
  Prefs p(killed);
  EXPECT_EQ(p.state(), PrefsState::Saved);
  EXPECT_EQ(p.GetInt("lv"), 77);
}

}  // namespace
