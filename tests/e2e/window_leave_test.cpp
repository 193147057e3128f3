// Leaving the app on the desktop is minimising or hiding the window, as a
// phone sends an app to the background; focus moving to another window is
// not. The window's own events are pushed into SDL's queue and taken by the
// window backend; the in-window part runs this test binary again under Xvfb.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/sdl/sdl_window.h"
#include "tests/e2e/self_under_xvfb.h"
#include "tests/sdk/ads_fixture.h"

namespace {

constexpr const char* kInWindowFlag = "FC_WINDOW_LEAVE_IN_WINDOW";

class WindowLeave : public AdsTest {
 protected:
  // One window event, taken as the host takes it before a frame.
  void Send(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(eng::sdl::PumpEvents());
    Frames(1);
  }
  // The backend's events, frames and the stand-ins' worker, until `done`.
  template <class F>
  bool Eventually(F done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      eng::sdl::PumpEvents();
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(WindowLeave, InWindow) {
  if (!std::getenv(kInWindowFlag)) GTEST_SKIP() << "runs under Xvfb from OnlyMinimiseOrHideLeaves";
  // Opened before the game: its events are taken, nothing is drawn.
  eng::Log::SetQuiet(true);
  std::string error;
  eng::sdl::WindowOptions window;
  window.width = 180;
  window.height = 390;
  ASSERT_TRUE(eng::sdl::OpenWindow(window, error)) << error;
  struct Case {
    const char* what;
    Uint8 leave, back;
    bool leaves;  // the app counts as left: back in front shows the app-open ad
  };
  const Case cases[] = {
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
      {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({.startPopups = false});
    ASSERT_TRUE(Eventually([&] { return Stage().ReadyAppOpen(); }));
    LogLines();
    Send(c.leave);
    auto lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "App State changed to : Background"),
              c.leaves ? 1 : 0);
    Send(c.back);
    lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "App State changed to : Foreground"),
              c.leaves ? 1 : 0);
    EXPECT_EQ(Stage().showing() == platform::FullScreenKind::AppOpen, c.leaves);
    TearDown();
  }
  eng::sdl::CloseWindow();
}

TEST(WindowLeaveUnderXvfb, OnlyMinimiseOrHideLeaves) {
  if (std::getenv(kInWindowFlag)) GTEST_SKIP();
  if (!e2e::HaveXvfbRun()) GTEST_SKIP() << "no xvfb-run";
  const std::string cmd =
      e2e::SelfUnderXvfbCommand(kInWindowFlag, "640x1280", "WindowLeave.InWindow", false);
  EXPECT_EQ(system(cmd.c_str()), 0) << "run: " << cmd;
}

}  // namespace
