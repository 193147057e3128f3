// The log file: every line reaches it, and it never grows past its cap; the
// lines before the last rotation are kept beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary directory, writes through the static log and reads the files
// back from disk. A test opens the log with a path and perhaps a cap, logs, and closes it before
// reading, so that buffered text can't be missed. Since the log is shared by the whole process,
// teardown closes the file and restores console output before the directory is removed.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fc_log_XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the string holds the real directory
    // name afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir + "/fuseclash.log";
    eng::Log::SetQuiet(true);
  }
  void TearDown() override {
    eng::Log::CloseFile();
    eng::Log::SetQuiet(false);
    std::error_code ec;
    // With an error code this overload reports failure without throwing out of the teardown.
    fs::remove_all(dir, ec);
  }
  static std::string Read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir, path;
};

TEST_F(LogFileTest, FullFileMovesAsideAndTheNewestLinesStay) {
  constexpr size_t kCap = 4096;
  ASSERT_TRUE(eng::Log::OpenFile(path, kCap));
  for (int i = 0; i < 1000; ++i) eng::LogInfo("run", "line {:04d} of a long run", i);
  eng::Log::CloseFile();
  const std::string now = Read(path), before = Read(path + ".1");
  // The cap may be passed by the one line that crossed it.
  EXPECT_LE(now.size(), kCap + 64);
  EXPECT_LE(before.size(), kCap + 64);
  EXPECT_GT(before.size(), kCap / 2);
  EXPECT_NE(now.find("line 0999 of a long run\n"), std::string::npos);
  EXPECT_NE(now.find("[info] log: earlier lines are in " + path + ".1"), std::string::npos);
  EXPECT_EQ(now.find("line 0000"), std::string::npos);
  EXPECT_FALSE(fs::exists(path + ".2"));  // one older file, never a pile
}

TEST_F(LogFileTest, FileAlreadyOverTheCapKeepsOnlyItsNewestLinesAside) {
  {
    std::ofstream old(path);
    for (int i = 0; i < 1000; ++i) old << "[info] run: old line " << i << "\n";
  }
  const auto oldSize = fs::file_size(path);
  ASSERT_GT(oldSize, 4096u);
  ASSERT_TRUE(eng::Log::OpenFile(path, 4096));
  eng::LogWarning("run", "first line of this run");
  eng::Log::CloseFile();
  // Cut to the cap, from a whole line, the newest kept.
  const std::string aside = Read(path + ".1");
  EXPECT_LE(aside.size(), 4096u);
  EXPECT_GT(aside.size(), 4000u);
  EXPECT_TRUE(aside.starts_with("[info] run: old line ")) << aside.substr(0, 40);
  EXPECT_TRUE(aside.ends_with("old line 999\n"));
  const std::string now = Read(path);
  EXPECT_NE(now.find("[warning] run: first line of this run\n"), std::string::npos);
  EXPECT_NE(now.find("its last " + std::to_string(aside.size()) + " bytes are in " + path + ".1"),
            std::string::npos)
      << now;
  EXPECT_LT(now.size(), 4096u);
}

TEST_F(LogFileTest, FileUnderTheCapIsAppendedTo) {
  std::ofstream(path) << "[info] an earlier run\n";
  ASSERT_TRUE(eng::Log::OpenFile(path));
  eng::LogInfo("run", "this run");
  eng::Log::CloseFile();
  EXPECT_EQ(Read(path), "[info] an earlier run\n[info] run: this run\n");
  EXPECT_FALSE(fs::exists(path + ".1"));
}

}  // namespace
