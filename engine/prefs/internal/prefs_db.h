// SQLite side of the preference store (internal to engine/prefs): opening,
// checking and moving aside a damaged file, loading rows and committing a
// frame's changes in one transaction with prepared statements.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using PrefMap = std::map<std::string, PrefEntry>;
// Key -> new entry, or nullopt for a deleted key.
using PrefChanges = std::map<std::string, std::optional<PrefEntry>>;

class PrefsDb {
 public:
  PrefsDb() = default;
  ~PrefsDb();
  PrefsDb(const PrefsDb&) = delete;
  PrefsDb& operator=(const PrefsDb&) = delete;

  // Opens `path` and fills `out` with its rows. A damaged file is moved aside
  // and a fresh one started. A file that can be read but not written (full
  // disk, read-only folder) is read and the database is read-only; a path
  // that cannot be used at all falls back to an in-memory database. Never
  // fails; path() and state() tell which one is in use.
  void Open(const std::string& path, PrefMap& out);
  PrefsState state() const { return state_; }
  // Why the file is read-only or unreadable; empty while it is writable.
  const std::string& stateReason() const { return stateReason_; }
  // Read-only: tries the file for writing again; true when it now takes
  // commits (the caller's values are then written by the next Commit).
  bool ReopenWritable();
  // Writes the changes in one transaction; false (nothing written) on error,
  // with the reason in failure(), not logged. A database found damaged here
  // is moved aside and rebuilt from `all`.
  bool Commit(bool clearAll, const PrefChanges& changes, const PrefMap& all);
  const std::string& failure() const { return failure_; }
  // The last commit failed because another process holds the database.
  bool locked() const;
  // Pushes committed data from the log into the main file.
  void Checkpoint();
  void Close();
  const std::string& path() const { return path_; }

 private:
  enum class OpenResult { Ok, Damaged, Unavailable };
  OpenResult TryOpen(const std::string& path, PrefMap& out);
  // Reads an existing file without writing anything to its folder.
  OpenResult TryOpenReadOnly(const std::string& path, PrefMap& out);
  // The steps of TryOpen, in order; each Ok or why the file cannot be used.
  OpenResult SetUpJournal(const std::string& path);
  OpenResult CheckIntegrity();
  OpenResult CheckTable();
  OpenResult ReadRows(PrefMap& out);
  // Damaged or Unavailable, by the last SQLite result.
  OpenResult Failed() const;
  bool Prepare();
  bool Exec(const char* sql);
  bool WriteAll(bool clearAll, const PrefChanges& changes);
  bool MoveAside(const std::string& path);
  std::string LastError() const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::string path_;
  std::string requestedPath_;
  std::string failure_;
  std::string damage_;  // what a check found wrong in the file, for the log line
  int lastRc_ = 0;
  PrefsState state_ = PrefsState::Saved;
  std::string stateReason_;
};

}  // namespace eng
