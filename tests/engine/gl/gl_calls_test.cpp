// The renderer issues its draw calls and framebuffer copies only through the
// counting wrappers of engine/gl/internal/gl_calls.h, so the frame stats miss none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(GlCalls, EveryDrawAndCopyOfTheRendererIsCounted) {
  namespace fs = std::filesystem;
  const std::regex direct(
      R"(\bgl(Draw\w*|MultiDraw\w*|Blit\w*Framebuffer|CopyTex\w*|CopyImageSubData)\s*\()");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(FC_SOURCE_DIR "/engine/gl")) {
    const fs::path& p = entry.path();
    if (p.filename() == "gl_calls.h" || (p.extension() != ".cpp" && p.extension() != ".h"))
      continue;
    ++files;
    std::ifstream in(p);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      EXPECT_FALSE(std::regex_search(line, direct))
          << p.filename().string() << ":" << lineNo << " calls GL directly: " << line;
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
