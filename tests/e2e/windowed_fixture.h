// Fixture of the tests that run the built game in a window under Xvfb: a
// fresh directory per test for scripts, data and screenshots, the windowed
// launch, and reading its screenshots back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/error_lines.h"

namespace e2e {

class WindowedFixture : public ::testing::Test {
 protected:
  // `tag` names the directory; with `needsXvfb` false a test checks for
  // xvfb-run itself (one that runs the game without a display).
  explicit WindowedFixture(std::string tag, bool needsXvfb = true)
      : tag_(std::move(tag)), needsXvfb_(needsXvfb) {}

  void SetUp() override {
    if (needsXvfb_ && !OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() / (tag_ + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (dir.empty()) return;
    // FC_KEEP_SHOTS=DIR keeps the pictures for a look.
    if (const char* keep = std::getenv("FC_KEEP_SHOTS")) {
      fs::create_directories(keep);
      for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png")
          fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                        fs::copy_options::overwrite_existing);
    }
    // A failed test leaves its scripts, logs and pictures behind.
    if (!HasFailure()) fs::remove_all(dir);
  }

  // The game under xvfb-run on an X screen of `xscreen` ("WxH") with `flags`;
  // its exit code, its stderr in `err`. Error lines of the run fail the test.
  int RunWindowed(const std::string& xscreen, const std::vector<std::string>& flags,
                  std::string& err) {
    std::vector<std::string> args{"xvfb-run", "-a", "-s", "-screen 0 " + xscreen + "x24",
                                  FC_BINARY_DIR "/app/fuseclash"};
    args.insert(args.end(), flags.begin(), flags.end());
    const int code = Spawn(dir, std::move(args), WindowedEnv(), err);
    test_support::ExpectErrorLines(err);
    return code;
  }
  // Writes a scenario script into the directory; its path.
  std::string WriteScript(const std::string& script, const std::string& name = "script.json") {
    const fs::path path = dir / name;
    std::ofstream(path) << script;
    return path;
  }
  // The script step that writes the screenshot `name` into the directory.
  std::string ShotStep(const std::string& name) const {
    return R"({"screenshot": ")" + (dir / (name + ".png")).string() + R"("})";
  }
  // The screenshot `name`, `w` x `h` as the window was; an empty picture
  // (w == 0) and a failure when it is missing or of another size.
  Image Shot(const std::string& name, int w, int h) const {
    Image img;
    if (!LoadPng(dir / (name + ".png"), img)) {
      ADD_FAILURE() << "no screenshot " << name;
      return {};
    }
    if (img.w != w || img.h != h) {
      ADD_FAILURE() << name << ": " << img.w << " x " << img.h << ", the window was " << w << " x "
                    << h;
      return {};
    }
    return img;
  }

  fs::path dir;

 private:
  std::string tag_;
  bool needsXvfb_;
};

}  // namespace e2e
