// Damaged or unusable database files: moved aside (or bypassed) with an error
// line, and the game goes on with a working store.
#include <fstream>

#include "tests/engine/prefs/prefs_fixture.h"

namespace {

using eng::Prefs;
namespace fs = std::filesystem;

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are on file before a store opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A real database big enough to span many pages.
void MakeBigDatabase(const std::string& path) {
  Prefs p(path);
  // 400 values of 300 characters are about 120 KB, so cutting the file in half or overwriting page
  // 2 hits real content. Closing the store on return is what puts them in the file.
  for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(300, 'x'));
}

// A valid SQLite file whose prefs table has columns name and data instead of key and value, so
// only a look at the schema can reject it.
void MakeForeignTable(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 1)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST_F(PrefsFileTest, DamagedFileIsMovedAsideAndStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"garbage bytes", [](auto& p) { WriteFile(p, std::string(8192, '\x5a')); }},
      {"text file", [](auto& p) { WriteFile(p, "{\"coin\": 100}\n"); }},
      {"truncated header",
       [](auto& p) {
         MakeBigDatabase(p);
         // SQLite's header is 100 bytes long, so 60 bytes cut it short.
         fs::resize_file(p, 60);
       }},
      {"truncated pages",
       [](auto& p) {
         MakeBigDatabase(p);
         // The header survives here, but half of the pages it counts are gone.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"overwritten pages",
       [](auto& p) {
         MakeBigDatabase(p);
         // Opening with in as well as out keeps the existing bytes; out alone would empty the
         // file.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096);  // the b-tree header of page 2
         f << std::string(64, '\xff');
       }},
      {"foreign schema", [](auto& p) { MakeForeignTable(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder, or copies set aside by earlier cases would break the count
    // of 1 below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.damage(path);
    eng::Log::TakeCaptured();
    {
      Prefs p(path);
      // The line names what is wrong; a check that found the fault leaves no
      // SQLite error ("not an error") to show.
      std::string line;
      for (auto& l : eng::Log::TakeCaptured())
        if (l.level == eng::LogLevel::Error && l.text.find("is damaged: ") != std::string::npos)
          line = l.text;
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
      EXPECT_EQ(CountFiles("prefs.db.corrupt-"), 1);
      EXPECT_EQ(p.path(), path);
      EXPECT_TRUE(p.All().empty());
      // No flush here: closing the store at the end of the scope must write it to the new file.
      p.SetInt("coin", 9);
    }
    Prefs again(path);
    EXPECT_EQ(again.GetInt("coin"), 9);
    EXPECT_FALSE(LoggedError("damaged"));
  }
}

TEST_F(PrefsFileTest, SecondDamageKeepsFirstCopy) {
  for (int i = 0; i < 2; ++i) {
    // The filler differs per round ('a', then 'b'), and the second round overwrites the fresh
    // store left by the first.
    WriteFile(path, "not a database at all, not even close........................." +
                        std::string(2000, char('a' + i)));
    Prefs p(path);
  }
  EXPECT_EQ(CountFiles("prefs.db.corrupt-"), 2);
}

TEST_F(PrefsFileTest, UnusablePathFallsBackToMemory) {
  WriteFile(dir + "/plainfile", "x");
  fs::create_directories(dir + "/adir");
  // One path needs a folder where a plain file stands, the other is itself a folder.
  const std::string paths[] = {dir + "/plainfile/prefs.db", dir + "/adir"};
  for (const std::string& bad : paths) {
    SCOPED_TRACE(bad);
    eng::Log::TakeCaptured();
    Prefs p(bad);
    EXPECT_TRUE(LoggedError(bad));
    EXPECT_EQ(p.path(), ":memory:");
    p.SetInt("coin", 3);
    p.Flush();
    EXPECT_EQ(p.GetInt("coin"), 3);
  }
  // A folder in the way is no damaged store, so it must stay where it is.
  EXPECT_TRUE(fs::is_directory(dir + "/adir"));
  EXPECT_EQ(CountFiles("adir.corrupt-"), 0);
}

TEST_F(PrefsFileTest, MissingFolderIsCreated) {
  const std::string nested = dir + "/a/b/prefs.db";
  {
    Prefs p(nested);
    p.SetInt("coin", 1);
  }
  // Neither a nor b existed before; reading through a second store shows the value reached the
  // file.
  EXPECT_EQ(Prefs(nested).GetInt("coin"), 1);
}

}  // namespace
