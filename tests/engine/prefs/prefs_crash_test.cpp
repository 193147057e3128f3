// A process killed in the middle of a frame keeps every earlier frame's writes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace {

using eng::Prefs;

constexpr int kFrames = 6;  // the child is killed inside this frame

// Child: a real engine stepping frames; every frame writes several keys during
// the frame. Reports each completed frame, then hangs inside frame kFrames.
[[noreturn]] void RunChild(const std::string& path, int reportFd) {
  eng::Engine engine;
  Prefs::Install(std::make_unique<Prefs>(path));
  int frame = 0;
  engine.AddSystem(eng::Phase::Late, [&] {
    Prefs& p = Prefs::Get();
    p.SetInt("frame", frame);
    p.SetFloat("coin", frame * 10.5f);
    p.SetString("k" + std::to_string(frame), "v" + std::to_string(frame));
    if (frame > 1) p.DeleteKey("k" + std::to_string(frame - 2));
    if (frame == kFrames) {
      char c = 'M';
      (void)!write(reportFd, &c, 1);
      for (;;) pause();
    }
  });
  for (frame = 1; frame <= kFrames; ++frame) {
    engine.Step(0.02f);
    char c = char('0' + frame);
    (void)!write(reportFd, &c, 1);
  }
  _exit(0);
}

TEST_F(PrefsFileTest, KilledMidFrameKeepsCompletedFrames) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    RunChild(path, fds[1]);
  }
  close(fds[1]);
  std::string reports;
  char c;
  while (reports.find('M') == std::string::npos && read(fds[0], &c, 1) == 1) reports += c;
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(reports, "12345M") << "child did not reach the hanging frame";
  ASSERT_TRUE(WIFSIGNALED(status));

  Prefs p(path);
  EXPECT_EQ(p.GetInt("frame"), kFrames - 1);
  EXPECT_EQ(p.GetFloat("coin"), (kFrames - 1) * 10.5f);
  EXPECT_EQ(p.GetString("k5"), "v5");
  EXPECT_EQ(p.GetString("k4"), "v4");
  EXPECT_FALSE(p.HasKey("k3"));  // deleted in frame 5
  EXPECT_FALSE(p.HasKey("k6"));  // written in the frame that never ended
}

}  // namespace
