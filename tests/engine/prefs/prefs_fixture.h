// Shared helpers of the preference store tests: a fresh temp folder per test
// and a second, independent SQLite view of what is really on disk.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/support/log_text.h"

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fc_prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir + "/prefs.db";
    eng::Log::SetQuiet(true);
    eng::Log::SetCapture(true);
  }
  void TearDown() override {
    eng::Prefs::Install(nullptr);
    eng::Log::SetCapture(false);
    eng::Log::SetQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Value of `key` as committed to the file, read past the store's buffer.
  std::string OnDisk(const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "<absent>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (s && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
  }

  // Files in the test folder whose name starts with `prefix`.
  int CountFiles(const std::string& prefix) {
    int n = 0;
    for (auto& f : std::filesystem::directory_iterator(dir))
      if (f.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
  }

  // An error line containing `part` as shown ("channel: text").
  bool LoggedError(const std::string& part) {
    for (auto& l : eng::Log::TakeCaptured())
      if (l.level == eng::LogLevel::Error && test_support::Shown(l).find(part) != std::string::npos)
        return true;
    return false;
  }

  std::string dir;
  std::string path;
};
