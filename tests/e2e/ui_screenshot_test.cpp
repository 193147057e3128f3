// The windowed demo under Xvfb: a scripted screenshot shows a drawn frame and
// the demo panel's button in its colour.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Pixel at (x, y) with the origin top-left, as the file reads.
  glm::ivec3 At(int x, int y) const {
    const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

bool OnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  std::string dir;
  while (std::getline(ss, dir, ':'))
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the windowed game under a private X server; its exit code.
int RunWindowed(const fs::path& dir, const std::string& script, std::string& err) {
  std::ofstream(dir / "script.json") << script;
  std::vector<std::string> args{"xvfb-run",
                                "-a",
                                "-s",
                                "-screen 0 1280x1400x24",
                                FC_BINARY_DIR "/app/fuseclash",
                                "--scene",
                                "Demo",
                                "--data-dir",
                                dir / "data",
                                "--seed",
                                "1",
                                "--window",
                                "540x1170",
                                "--script",
                                dir / "script.json"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string errPath = dir / "stderr", outPath = dir / "stdout";
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "xvfb-run", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  err = ReadFile(errPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool LoadPng(const fs::path& p, Image& out) {
  int n = 0;
  unsigned char* px = stbi_load(p.c_str(), &out.w, &out.h, &n, 3);
  if (!px) return false;
  out.rgb.assign(px, px + size_t(out.w) * out.h * 3);
  stbi_image_free(px);
  return true;
}

class UIScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() / ("fc_ui_shot_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(UIScreenshot, DemoPanelIsDrawn) {
  const fs::path shot = dir / "demo.png";
  std::string err;
  int code = RunWindowed(
      dir, R"({"steps": [{"frames": 20}, {"screenshot": ")" + shot.string() + R"("}]})", err);
  if (code == 1 && err.find("not built in yet") != std::string::npos)
    GTEST_SKIP() << "window backend not in this build";
  ASSERT_EQ(code, 0) << err;
  Image img;
  ASSERT_TRUE(LoadPng(shot, img)) << "no screenshot at " << shot;
  ASSERT_EQ(img.w, 540);
  ASSERT_EQ(img.h, 1170);

  // Not blank: a drawn frame has many colours.
  std::set<int> colours;
  for (int y = 0; y < img.h; y += 7)
    for (int x = 0; x < img.w; x += 7) {
      glm::ivec3 c = img.At(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 50u);

  // btnDemo: 420 x 140 canvas units, 570 units below the screen top on a
  // canvas scaled by sqrt(540/1080 * 1170/1920) = 0.552: centre (270, 315) px.
  // Its left part, clear of the label, is the button's own opaque green.
  const glm::ivec3 green(77, 204, 89);
  for (glm::ivec2 p : {glm::ivec2(172, 315), glm::ivec2(180, 300), glm::ivec2(366, 330)}) {
    glm::ivec3 c = img.At(p.x, p.y);
    EXPECT_LE(std::abs(c.r - green.r) + std::abs(c.g - green.g) + std::abs(c.b - green.b), 24)
        << "at " << p.x << "," << p.y << ": " << c.r << " " << c.g << " " << c.b;
  }
  // The label on it is white text.
  int white = 0;
  for (int x = 200; x < 340; ++x) {
    glm::ivec3 c = img.At(x, 315);
    white += c.r > 230 && c.g > 230 && c.b > 230;
  }
  EXPECT_GT(white, 5) << "no label drawn on the button";
}

}  // namespace
