// The game's "[error]" log lines in a run's captured stderr: a test of a run
// fails on any it does not expect, so a missing template or a failing
// subsystem is a red test, not a line nobody reads.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// Errors a GamePlay run may log today because a popup template is not built
// yet; each entry goes once its template lands (none is missing now).
inline const std::vector<std::string>& KnownMissingTemplates() {
  static const std::vector<std::string> known;
  return known;
}

// The "[error] ..." lines of `output`.
inline std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[error] ", 0) == 0) lines.push_back(line);
  return lines;
}

// Fails the test for each error line of `output` that contains none of
// `expected` (nor a known missing template), and for each expected text no
// error line contains. A test that provokes an error names it in `expected`.
inline void ExpectErrorLines(const std::string& output,
                             const std::vector<std::string>& expected = {}) {
  const std::vector<std::string> lines = ErrorLines(output);
  auto contains = [](const std::string& line, const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
      if (line.find(t) != std::string::npos) return true;
    return false;
  };
  for (const std::string& line : lines)
    if (!contains(line, expected) && !contains(line, KnownMissingTemplates()))
      ADD_FAILURE() << "unexpected error line: " << line;
  for (const std::string& text : expected) {
    bool seen = false;
    for (const std::string& line : lines) seen = seen || line.find(text) != std::string::npos;
    if (!seen) ADD_FAILURE() << "expected an error line containing: " << text;
  }
}

}  // namespace test_support
