// A headless run maps no window-system, GL or sound-device library: the
// window backend is a module loaded only when a window opens, so a
// headless process pays for none of those libraries' loading.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "tests/app/run_game.h"
#include "tests/support/child_process.h"

namespace {

using testing_app::TempDir;

TEST(HeadlessLibraries, AHeadlessPlayLoadsNoWindowLibrary) {
  TempDir dir;
  const std::string script =
      dir.Write("s.json", R"({"steps": [{"until": "scene GamePlay"}, {"wait": 2.0}]})");
  std::vector<std::string> env = test_support::ThisEnvironment();
  env.push_back("LD_DEBUG=libs");
  const int pid = test_support::StartChild(
      {FC_BINARY_DIR "/app/fuseclash", "--headless", "--seed", "1", "--data-dir", dir.File("data"),
       "--script", script, "--log-level", "warning"},
      env, dir.File("out"), dir.File("err"));
  ASSERT_GT(pid, 0);
  ASSERT_EQ(test_support::WaitChild(pid), 0) << test_support::ReadText(dir.File("err"));

  // The loader's "calling init: PATH" line names every library it started.
  const std::regex window("lib(SDL2|GL|OpenGL|EGL|X11|xcb|wayland|asound|pulse|fc_window)[-.]");
  std::istringstream lines(test_support::ReadText(dir.File("err")));
  int loaded = 0;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("calling init: ");
    if (at == std::string::npos) continue;
    ++loaded;
    EXPECT_FALSE(std::regex_search(line.substr(at), window)) << line;
  }
  EXPECT_GT(loaded, 3) << "no loader lines: is LD_DEBUG honoured?";
}

}  // namespace
