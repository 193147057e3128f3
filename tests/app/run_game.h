// Test helpers: a private temp dir per test and a way to run the built game
// binary and read its output and state dumps.
#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace testing_app {

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

// A fresh directory under /tmp, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes `text` to File(name) and returns that path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// Runs FC_BINARY_DIR/app/fuseclash with `args` (no shell) and waits for it.
RunResult RunGame(const std::vector<std::string>& args);
// Every JSON line of a dump file; a test failure for a line that does not parse.
std::vector<eng::Json> ReadDumps(const std::string& path);

}  // namespace testing_app
