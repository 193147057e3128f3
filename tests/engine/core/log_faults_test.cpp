// A log that cannot be written loses lines, never the game: stderr closed or
// on a full device, the log file on a full disk; and no line is of any length.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"

namespace {

// Puts `fd` (or nothing, for -1) in place of stderr for the test's length.
class StderrSwap {
 public:
  explicit StderrSwap(int fd) : saved_(::dup(STDERR_FILENO)) {
    if (fd >= 0)
      ::dup2(fd, STDERR_FILENO);
    else
      ::close(STDERR_FILENO);
  }
  ~StderrSwap() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

TEST(LogFaults, UnwritableStderrAndFileLoseLinesWithoutThrowing) {
  // Longer than any stdio buffer, so it is written straight through.
  const std::string longText(70000, 'x');
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  eng::Log::SetQuiet(false);
  for (int target : {full, -1}) {
    SCOPED_TRACE(target < 0 ? "stderr closed" : "stderr on /dev/full");
    StderrSwap swap(target);
    EXPECT_NO_THROW(eng::LogWarning("run", "short line"));
    EXPECT_NO_THROW(eng::LogWarning("run", "{}", longText));
  }
  ::close(full);
  eng::Log::SetQuiet(true);
  ASSERT_TRUE(eng::Log::OpenFile("/dev/full"));
  EXPECT_NO_THROW(eng::LogInfo("run", "short line"));
  EXPECT_NO_THROW(eng::LogInfo("run", "{}", longText));
  eng::Log::CloseFile();
  eng::Log::SetQuiet(false);
}

TEST(LogFaults, OverlongLineIsCutWithTheCountLeftOut) {
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  // A two-byte character across the cut is not split.
  std::string text(eng::Log::kMaxLineBytes - 1, 'k');
  text += "\xC3\xA9";
  text += std::string(1000, 'z');
  eng::LogInfo("remote-config", "{}", text);
  eng::LogInfo("remote-config", "{}", std::string(eng::Log::kMaxLineBytes, 'a'));
  auto lines = eng::Log::TakeCaptured();
  eng::Log::SetCapture(false);
  eng::Log::SetQuiet(false);
  ASSERT_EQ(lines.size(), 2u);
  const std::string expected =
      std::string(eng::Log::kMaxLineBytes - 1, 'k') + "... (1002 more bytes not shown)";
  EXPECT_EQ(lines[0].text, expected);
  EXPECT_EQ(lines[1].text, std::string(eng::Log::kMaxLineBytes, 'a'));  // at the limit: whole
}

}  // namespace
