// Helpers for the tests that run the built game as a child process: finding
// a tool on PATH, running it with captured output, and reading its screenshots.
// Header-only; each test file that includes it gets its own stb_image copy.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/support/child_process.h"

namespace e2e {

namespace fs = std::filesystem;

// An RGB picture as read from a PNG.
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Pixel at (x, y) with the origin top-left, as the file reads.
  glm::ivec3 At(int x, int y) const {
    const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // Pixel at screen point (x, y) with the origin bottom-left, as the game
  // counts; clamped to the picture.
  glm::ivec3 AtScreen(glm::vec2 p) const {
    return At(std::clamp(int(p.x), 0, w - 1), std::clamp(h - 1 - int(p.y), 0, h - 1));
  }
};

// A colour of the game's palette as an opaque pixel of it reads (8 bits a channel).
inline glm::ivec3 Rgb8(glm::vec4 c) {
  return glm::ivec3(glm::round(glm::vec3(c) * 255.f));
}

// Distance of two colours, channel by channel summed.
inline int Distance(glm::ivec3 a, glm::ivec3 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// False when the file is missing or not a picture.
inline bool LoadPng(const fs::path& p, Image& out) {
  int n = 0;
  unsigned char* px = stbi_load(p.c_str(), &out.w, &out.h, &n, 3);
  if (!px) return false;
  out.rgb.assign(px, px + size_t(out.w) * out.h * 3);
  stbi_image_free(px);
  return true;
}

// True when an executable `tool` is in a PATH directory.
inline bool OnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  std::string dir;
  while (std::getline(ss, dir, ':'))
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// This process's environment for a windowed game, with quiet leak checks:
// the system's GL and D-Bus libraries keep allocations to exit, which is not
// ours to report. `keepDisplay` false also drops the display variables.
inline std::vector<std::string> WindowedEnv(bool keepDisplay = true) {
  std::vector<std::string> env;
  for (std::string& s : test_support::ThisEnvironment()) {
    if (!keepDisplay && (s.rfind("DISPLAY=", 0) == 0 || s.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                         s.rfind("SDL_VIDEODRIVER=", 0) == 0))
      continue;
    if (s.rfind("ASAN_OPTIONS=", 0) == 0) continue;
    env.push_back(std::move(s));
  }
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  return env;
}

// Runs `args` (looked up on PATH) with `env`, stdout and stderr to files in
// `dir`; `err` gets its stderr. The exit code, 128 + signal, or -1 when it
// could not start.
inline int Spawn(const fs::path& dir, std::vector<std::string> args, std::vector<std::string> env,
                 std::string& err) {
  const std::string outPath = dir / "stdout", errPath = dir / "stderr";
  const int pid = test_support::StartChild(std::move(args), std::move(env), outPath, errPath);
  if (pid < 0) return -1;
  const int code = test_support::WaitChild(pid);
  err = test_support::ReadText(errPath);
  return code;
}

}  // namespace e2e
