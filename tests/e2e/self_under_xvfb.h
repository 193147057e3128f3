// Tests that need a real window run this test program again under Xvfb:
// the parent test starts the child and checks its exit code.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace e2e {

inline bool HaveXvfbRun() {
  return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// The child's command: `flag` set in its environment lets the window tests
// that `filter` picks run; `quiet` drops their output.
inline std::string SelfUnderXvfbCommand(const char* flag, const std::string& xscreen,
                                        const std::string& filter, bool quiet) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return std::string("ASAN_OPTIONS=detect_leaks=0 ") + flag + "=1 xvfb-run -a -s '-screen 0 " +
         xscreen + "x24' '" + self + "' --gtest_filter='" + filter + "'" +
         (quiet ? " > /dev/null 2>&1" : " 2>&1");
}

}  // namespace e2e
