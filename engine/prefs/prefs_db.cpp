// SQLite storage of the preference store: one table, WAL journal, every
// statement prepared once with bound parameters (keys come from outside).
#include "engine/prefs/internal/prefs_db.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {

constexpr const char* kMemory = ":memory:";

// Extended result codes keep the primary code in the low byte, so SQLITE_CORRUPT_VTAB (267) is
// masked to SQLITE_CORRUPT (11) and still counts as damage.
bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Finalizes a one-off statement when its scope ends, early returns included.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

// The current row of "SELECT key, type, value" into `e`; false (logged) for
// a type this build does not know.
bool ReadRow(sqlite3_stmt* row, PrefEntry& e) {
  auto* k = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  e.key.assign(k ? k : "", sqlite3_column_bytes(row, 0));
  int type = sqlite3_column_int(row, 1);
  switch (type) {
    case int(PrefType::Int):
      e.type = PrefType::Int;
      e.intValue = sqlite3_column_int64(row, 2);
      return true;
    case int(PrefType::Float):
      e.type = PrefType::Float;
      e.floatValue = float(sqlite3_column_double(row, 2));
      return true;
    case int(PrefType::String): {
      e.type = PrefType::String;
      auto* v = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      e.stringValue.assign(v ? v : "", sqlite3_column_bytes(row, 2));
      return true;
    }
  }
  LogWarning("prefs", "key '{}' has unknown type {}; ignored", e.key, type);
  return false;
}

// A file with something in it: an empty one is no store yet.
bool HoldsData(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0;
}

// `path` as an SQLite file URI: every byte but the plain ones escaped, so a
// folder name cannot add URI parameters.
std::string FileUri(const std::string& path) {
  std::error_code ec;
  const std::string abs = std::filesystem::absolute(path, ec).string();
  std::string out = "file:";
  for (unsigned char c : ec ? path : abs) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

PrefsDb::~PrefsDb() {
  Close();
}

// With no connection there is no message to ask for, so the text comes from the last stored result
// code.
std::string PrefsDb::LastError() const {
  return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(lastRc_);
}

// Statements go before the connection they belong to. Finalizing null does nothing and the
// pointers are reset, so calling this twice is harmless.
void PrefsDb::Close() {
  for (sqlite3_stmt** s : {&upsert_, &erase_, &clear_, &begin_, &commit_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsDb::Exec(const char* sql) {
  lastRc_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return lastRc_ == SQLITE_OK;
}

void PrefsDb::Open(const std::string& path, PrefMap& out) {
  requestedPath_ = path;
  state_ = path == kMemory ? PrefsState::Memory : PrefsState::Saved;
  stateReason_.clear();
  if (path != kMemory) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  }
  OpenResult r = TryOpen(path, out);
  if (r == OpenResult::Damaged) {
    // A check that read the file and found it bad leaves no SQLite error to show.
    const std::string why = damage_.empty() ? LastError() : damage_;
    LogError("prefs", "database '{}' is damaged: {}; moving it aside and starting fresh", path,
             why);
    Close();
    out.clear();
    r = MoveAside(path) ? TryOpen(path, out) : OpenResult::Unavailable;
  }
  if (r == OpenResult::Ok) return;
  const std::string why = LastError();
  Close();
  out.clear();
  if (path != kMemory && HoldsData(path)) {
    // A full disk or a read-only folder must not start a fresh game over
    // the player's progress: read what is there.
    stateReason_ = why;
    if (TryOpenReadOnly(path, out) == OpenResult::Ok) {
      state_ = PrefsState::ReadOnly;
      LogWarning("prefs",
                 "'{}' can be read but takes no changes now ({}); changes are kept in "
                 "memory and written once it can",
                 path, why);
      return;
    }
    Close();
    out.clear();
    state_ = PrefsState::Unreadable;
    LogError("prefs",
             "cannot read '{}' ({}); it is left as it is, and this session keeps "
             "preferences in memory only",
             path, why);
  } else {
    state_ = PrefsState::Memory;
    LogError("prefs", "cannot use '{}' ({}); keeping preferences in memory only this session", path,
             why);
  }
  if (TryOpen(kMemory, out) != OpenResult::Ok)
    LogError("prefs", "in-memory database failed too ({})", LastError());
}

PrefsDb::OpenResult PrefsDb::TryOpenReadOnly(const std::string& path, PrefMap& out) {
  // Read-only still needs the WAL index; where it cannot be made, a file
  // with no log beside it is whole and can be read as unchangeable.
  std::error_code ec;
  const std::string wal = path + "-wal";
  const bool noLog = !std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0;
  for (const char* how : {"mode=ro", noLog ? "immutable=1" : nullptr}) {
    if (!how) continue;
    Close();
    const std::string uri = FileUri(path) + "?" + how;
    lastRc_ = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (lastRc_ != SQLITE_OK) continue;
    sqlite3_extended_result_codes(db_, 1);
    PrefMap rows;
    if (CheckIntegrity() == OpenResult::Ok && ReadRows(rows) == OpenResult::Ok) {
      out = std::move(rows);
      path_ = path;
      // Nothing is written through it; the values live in the store.
      Close();
      return OpenResult::Ok;
    }
  }
  return OpenResult::Unavailable;
}

bool PrefsDb::ReopenWritable() {
  if (state_ != PrefsState::ReadOnly) return state_ == PrefsState::Saved;
  Close();
  PrefMap ignored;
  if (TryOpen(requestedPath_, ignored) != OpenResult::Ok) {
    stateReason_ = LastError();
    Close();
    path_ = requestedPath_;
    return false;
  }
  state_ = PrefsState::Saved;
  stateReason_.clear();
  return true;
}

PrefsDb::OpenResult PrefsDb::Failed() const {
  return IsDamage(lastRc_) ? OpenResult::Damaged : OpenResult::Unavailable;
}

PrefsDb::OpenResult PrefsDb::TryOpen(const std::string& path, PrefMap& out) {
  path_ = path;
  damage_.clear();
  lastRc_ =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (lastRc_ != SQLITE_OK) return Failed();
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 200);
  OpenResult r = SetUpJournal(path);
  if (r == OpenResult::Ok) r = CheckIntegrity();
  if (r == OpenResult::Ok) r = CheckTable();
  if (r == OpenResult::Ok) r = ReadRows(out);
  if (r != OpenResult::Ok) return r;
  return Prepare() ? OpenResult::Ok : Failed();
}

PrefsDb::OpenResult PrefsDb::SetUpJournal(const std::string& path) {
  {
    // A new file holds nothing yet: its switch to WAL and its table need not
    // wait on the disk (five syncs on a first start). CheckTable turns syncs
    // back on; the first checkpoint makes the file durable.
    Stmt pages;
    lastRc_ = sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &pages.s, nullptr);
    if (lastRc_ == SQLITE_OK) lastRc_ = sqlite3_step(pages.s);
    if (lastRc_ != SQLITE_ROW) return Failed();
    if (sqlite3_column_int64(pages.s, 0) == 0 && !Exec("PRAGMA synchronous=OFF")) return Failed();
  }
  {
    Stmt mode;
    lastRc_ = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.s, nullptr);
    if (lastRc_ == SQLITE_OK) lastRc_ = sqlite3_step(mode.s);
    if (lastRc_ != SQLITE_ROW) return Failed();
    std::string got = reinterpret_cast<const char*>(sqlite3_column_text(mode.s, 0));
    if (got != "wal" && path != kMemory)
      LogWarning("prefs", "'{}' runs in journal mode '{}', not WAL", path, got);
  }
  return OpenResult::Ok;
}

PrefsDb::OpenResult PrefsDb::CheckIntegrity() {
  Stmt check;
  lastRc_ = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check.s, nullptr);
  if (lastRc_ == SQLITE_OK) lastRc_ = sqlite3_step(check.s);
  if (lastRc_ != SQLITE_ROW) return Failed();
  std::string got = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
  if (got != "ok") {
    damage_ = "the integrity check failed (" + got + ")";
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

PrefsDb::OpenResult PrefsDb::CheckTable() {
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
    return Failed();
  // Commits survive a killed process; only a power cut may lose the last ones.
  if (!Exec("PRAGMA synchronous=NORMAL")) return Failed();
  // A table of that name with other columns is not ours to guess at.
  Stmt info;
  lastRc_ = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1,
                               &info.s, nullptr);
  if (lastRc_ != SQLITE_OK) return Failed();
  std::string columns;
  while ((lastRc_ = sqlite3_step(info.s)) == SQLITE_ROW)
    columns += std::string(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 0))) + ",";
  if (lastRc_ != SQLITE_DONE) return Failed();
  if (columns != "key,type,value,") {
    damage_ = "its prefs table has the columns " + columns.substr(0, columns.size() - 1);
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

PrefsDb::OpenResult PrefsDb::ReadRows(PrefMap& out) {
  Stmt rows;
  lastRc_ = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows.s, nullptr);
  if (lastRc_ != SQLITE_OK) return Failed();
  while ((lastRc_ = sqlite3_step(rows.s)) == SQLITE_ROW) {
    PrefEntry e;
    if (ReadRow(rows.s, e)) out[e.key] = std::move(e);
  }
  if (lastRc_ != SQLITE_DONE) return Failed();
  return OpenResult::Ok;
}

// Runs after the table exists, because SQLite checks table and column names while preparing. If
// one statement fails, those already prepared are left for Close.
bool PrefsDb::Prepare() {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const all[] = {
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&clear_, "DELETE FROM prefs"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
  };
  for (const auto& p : all) {
    lastRc_ = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    if (lastRc_ != SQLITE_OK) return false;
  }
  return true;
}

bool PrefsDb::WriteAll(bool clearAll, const PrefChanges& changes) {
  auto run = [&](sqlite3_stmt* s) {
    lastRc_ = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return lastRc_ == SQLITE_DONE;
  };
  if (!run(begin_)) {
    failure_ = locked() ? "the database is locked by another process" : LastError();
    return false;
  }
  bool ok = !clearAll || run(clear_);
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const std::string& key = it->first;
    if (!it->second) {
      sqlite3_bind_text(erase_, 1, key.data(), int(key.size()), SQLITE_STATIC);
      ok = run(erase_);
      continue;
    }
    const PrefEntry& e = *it->second;
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, int(e.type));
    switch (e.type) {
      case PrefType::Int: sqlite3_bind_int64(upsert_, 3, e.intValue); break;
      case PrefType::Float: sqlite3_bind_double(upsert_, 3, e.floatValue); break;
      case PrefType::String:
        sqlite3_bind_text(upsert_, 3, e.stringValue.data(), int(e.stringValue.size()),
                          SQLITE_STATIC);
        break;
    }
    ok = run(upsert_);
  }
  if (ok && run(commit_)) return true;
  int rc = lastRc_;
  std::string why = LastError();
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  lastRc_ = rc;
  failure_ = why;  // the store reports it, throttled: this may repeat every frame
  return false;
}

bool PrefsDb::locked() const {
  const int rc = lastRc_ & 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool PrefsDb::Commit(bool clearAll, const PrefChanges& changes, const PrefMap& all) {
  if (state_ == PrefsState::ReadOnly) {
    failure_ = "read-only: " + stateReason_;
    return false;
  }
  if (!db_) {
    failure_ = "no database open";
    return false;
  }
  if (WriteAll(clearAll, changes)) return true;
  if (!IsDamage(lastRc_) || path_ == kMemory) return false;
  // The file went bad under us: keep what we hold in memory in a fresh one.
  LogError("prefs", "database '{}' became damaged; moving it aside and rewriting it", path_);
  std::string path = path_;
  Close();
  MoveAside(path);
  PrefMap ignored;
  Open(path, ignored);
  PrefChanges everything;
  for (const auto& [k, e] : all) everything[k] = e;
  return WriteAll(true, everything);
}

void PrefsDb::Checkpoint() {
  if (db_ && path_ != kMemory &&
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
          SQLITE_OK)
    LogWarning("prefs", "checkpoint of '{}' failed ({})", path_, LastError());
}

bool PrefsDb::MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside = path + ".corrupt-" + FileTimestamp();
  for (int n = 1; fs::exists(aside, ec); ++n)
    aside = path + ".corrupt-" + FileTimestamp() + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec && fs::exists(path)) {
    LogError("prefs", "cannot move '{}' aside: {}", path, ec.message());
    return false;
  }
  // A stale log would be replayed into the fresh file: it goes with the old one.
  fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  fs::remove(path + "-journal", ec);
  LogError("prefs", "damaged database kept as '{}'", aside);
  return true;
}

}  // namespace eng
