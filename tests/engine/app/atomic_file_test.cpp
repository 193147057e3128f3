// Atomic replacement: a failed step leaves the old file whole and no temp
// file behind; only a complete write replaces it.
#include "engine/app/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Each test starts in a fresh temporary folder that holds a schedule.json with known contents,
// written by the function under test itself. It then tries another write and compares what is on
// disk through Read. Read opens the file in binary mode so that bytes compare exactly, and gives
// an empty string when the file cannot be opened.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fc_atomic_XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the buffer it is given, so the template must be a writable
    // string and dir is copied from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir + "/schedule.json";
    std::string error;
    ASSERT_TRUE(eng::WriteFileAtomically(path, "old contents\n", error)) << error;
  }
  void TearDown() override {
    // The error_code overload reports a failed cleanup here instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir, path;
};

TEST_F(AtomicFileTest, CompleteWriteReplacesTheFile) {
  std::string error;
  ASSERT_TRUE(eng::WriteFileAtomically(path, "new", error)) << error;
  EXPECT_EQ(Read(path), "new");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicFileTest, FailedStepKeepsTheOldFile) {
  const std::string big(64 * 1024, 'x');
  struct Case {
    const char* what;
    std::string target;
    std::string expectInError;
  } const cases[] = {
      {"disk full mid-write", path, "cannot write"},
      {"no such folder", dir + "/gone/schedule.json", "cannot create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    {
      // The text is 65536 bytes against a limit of 4096. The inner block ends the limit's life
      // before the checks below run.
      test_support::FileSizeLimit full(4096);
      EXPECT_FALSE(eng::WriteFileAtomically(c.target, big, error));
    }
    EXPECT_NE(error.find(c.expectInError), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old contents\n");
    EXPECT_FALSE(fs::exists(c.target + ".tmp"));
  }
}

}  // namespace
