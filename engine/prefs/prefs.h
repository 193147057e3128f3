// Preference store: typed int, float and string values by key on SQLite (WAL).
//
// Writes are buffered and committed together in one transaction at the end of
// the frame (EndOfFrame phase) or at once by Flush(), so a crash loses at most
// the current frame. A damaged or unreadable database is moved aside with a
// log line and a fresh one is started; a full disk or a read-only folder
// is not damage: the file is read and written again once it can be.
//
// Main thread only, like the engine whose frame end commits it (Get and
// Install assert it in Debug); a worker posts its change to the main thread.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class PrefType { Int, Float, String };

// How the store keeps what is written to it.
enum class PrefsState {
  Saved,       // changes reach the file (commits may still fail for a while)
  ReadOnly,    // the file was read but takes no changes now (full disk,
               // read-only folder): they are kept and written once it can
  Unreadable,  // a file exists but could not be read: an empty in-memory
               // store, never written over that file
  Memory,      // in memory by request (":memory:") or where no file existed
};

struct PrefEntry {
  std::string key;
  PrefType type;
  long long intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class Prefs {
 public:
  // Opens (or creates, with its folder) the database at `path`; ":memory:"
  // for tests. A file that can be read but not written is read (state()
  // ReadOnly); a path that cannot be used at all gives an in-memory store
  // with an error line, so the game still runs (Unreadable when a file with
  // data is there, which is then never written).
  explicit Prefs(const std::string& path);
  // Commits what is still buffered.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Reads see buffered writes at once. A key stored as another type reads as
  // `def`; a Set of another type replaces the key.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits buffered writes now and pushes them into the main file (quit
  // hook, configuration cache).
  void Flush();
  // Writes and deletes made since the store opened, committed or not.
  uint64_t changeCount() const;
  // Every stored key, sorted (for state dumps).
  std::vector<PrefEntry> All() const;
  // The database in use (":memory:" after a fallback).
  const std::string& path() const;
  PrefsState state() const;
  // Why the store is ReadOnly or Unreadable (empty otherwise).
  const std::string& stateReason() const;

  // The store of the current engine; installed by the runner (Install) and
  // committed at every frame end. Tests may install an in-memory one; with
  // none installed, Get() makes one in memory with a warning.
  static Prefs& Get();
  // Replaces (and flushes) the installed store; nullptr uninstalls.
  static void Install(std::unique_ptr<Prefs> prefs);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
