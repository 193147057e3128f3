// Preference store: values live in memory, changes are buffered and written
// to SQLite in one transaction at frame end (or on Flush) so a killed process
// loses at most the frame it was in.
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/prefs/internal/commit_failures.h"
#include "engine/prefs/internal/prefs_db.h"

namespace eng {
namespace {

// Which engine runs the installed store's frame-end commit.
struct FrameHook {
  Engine* engine = nullptr;
  int systemId = 0;
};

// Lives in the engine so the store learns when that engine goes away.
struct PrefsFrameService : Service {
  FrameHook* hook = nullptr;
  ~PrefsFrameService() override {
    if (hook) *hook = {};
  }
};

std::unique_ptr<Prefs>& Installed() {
  static std::unique_ptr<Prefs> prefs;
  return prefs;
}

}  // namespace

struct Prefs::Impl {
  PrefsDb db;
  PrefMap values;
  PrefChanges pending;
  bool pendingClear = false;
  CommitFailures failures;
  // Keys already reported as read with the wrong type; cleared when written.
  mutable std::set<std::string> warnedType;
  FrameHook hook;
  uint64_t changes = 0;

  // The entry of `key` when it holds `type`. A key of another type reads as
  // the caller's default, with one warning per key: a damaged or hand-edited
  // store must be visible in the log, not silently reset.
  template <class Default>
  const PrefEntry* Find(const std::string& key, PrefType type, const Default& def) const {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (it->second.type == type) return &it->second;
    if (warnedType.insert(key).second)
      LogWarning("prefs", "'{}' is stored as {}, not {}; reading the default {}", key,
                 TypeName(it->second.type), TypeName(type), Shown(def));
    return nullptr;
  }
  template <class T>
  static const T& Shown(const T& v) {
    return v;
  }
  static std::string Shown(const std::string& v) { return "\"" + v + "\""; }
  static const char* TypeName(PrefType t) {
    switch (t) {
      case PrefType::Int: return "an int";
      case PrefType::Float: return "a float";
      case PrefType::String: return "a string";
    }
    return "?";
  }
  void Put(PrefEntry e) {
    ++changes;
    warnedType.erase(e.key);
    pending[e.key] = e;
    values[e.key] = std::move(e);
  }
  // Read-only: how often the file is tried for writing again.
  static constexpr double kRetrySeconds = 2;
  double lastRetry = -kRetrySeconds;

  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // A read-only store tries its file again now and then (a flush tries at
  // once); true when it is writable.
  bool Writable(bool atOnce) {
    if (db.state() != PrefsState::ReadOnly) return true;
    const double now = Now();
    if (!atOnce && now - lastRetry < kRetrySeconds) return false;
    lastRetry = now;
    if (!db.ReopenWritable()) return false;
    LogInfo("prefs", "'{}' takes changes again; writing the {} kept", db.path(), pending.size());
    return true;
  }
  // `atFrameEnd`: the frame hook's commit, which waits while the database
  // is held by another process instead of stalling every frame; a flush
  // tries at once.
  void Commit(bool atFrameEnd = false) {
    if (pending.empty() && !pendingClear) return;
    const double now = Now();
    if (atFrameEnd && !failures.Due(now)) return;
    if (!Writable(!atFrameEnd)) return;
    if (!db.Commit(pendingClear, pending, values)) {
      failures.Failed(now, db.path(), db.failure(), db.locked());
      return;
    }
    failures.Succeeded(db.path());
    pending.clear();
    pendingClear = false;
  }
  void Attach() {
    if (hook.engine || !Engine::exists()) return;
    Engine& e = Engine::current();
    hook.engine = &e;
    hook.systemId = e.AddSystem(Phase::EndOfFrame, [this] { Commit(true); });
    e.Service<PrefsFrameService>().hook = &hook;
  }
  void Detach() {
    if (!hook.engine) return;
    hook.engine->RemoveSystem(hook.systemId);
    if (auto* s = hook.engine->FindService<PrefsFrameService>()) s->hook = nullptr;
    hook = {};
  }
};

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->db.Open(path, impl_->values);
  LogInfo("prefs", "'{}' open with {} keys", impl_->db.path(), impl_->values.size());
}

Prefs::~Prefs() {
  impl_->Detach();
  Flush();
  if (impl_->failures.failing() ||
      (impl_->db.state() == PrefsState::ReadOnly && !impl_->pending.empty()))
    LogError("prefs", "{} change(s) could not be saved to '{}' and are lost", impl_->pending.size(),
             impl_->db.path());
}

int Prefs::GetInt(const std::string& key, int def) const {
  const PrefEntry* e = impl_->Find(key, PrefType::Int, def);
  if (!e) return def;
  // Rows written by hand may hold more than an int.
  return int(std::clamp<long long>(e->intValue, INT_MIN, INT_MAX));
}

float Prefs::GetFloat(const std::string& key, float def) const {
  const PrefEntry* e = impl_->Find(key, PrefType::Float, def);
  return e ? e->floatValue : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  const PrefEntry* e = impl_->Find(key, PrefType::String, def);
  return e ? e->stringValue : def;
}

void Prefs::SetInt(const std::string& key, int value) {
  PrefEntry e;
  e.key = key;
  e.type = PrefType::Int;
  e.intValue = value;
  impl_->Put(std::move(e));
}

void Prefs::SetFloat(const std::string& key, float value) {
  PrefEntry e;
  e.key = key;
  e.type = PrefType::Float;
  e.floatValue = value;
  impl_->Put(std::move(e));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  PrefEntry e;
  e.key = key;
  e.type = PrefType::String;
  e.stringValue = value;
  impl_->Put(std::move(e));
}

bool Prefs::HasKey(const std::string& key) const {
  return impl_->values.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
  if (impl_->values.erase(key) == 0 && !impl_->pending.count(key)) return;
  ++impl_->changes;
  impl_->pending[key] = std::nullopt;
}

void Prefs::DeleteAll() {
  impl_->values.clear();
  impl_->pending.clear();
  impl_->pendingClear = true;
  ++impl_->changes;
}

uint64_t Prefs::changeCount() const {
  return impl_->changes;
}

void Prefs::Flush() {
  impl_->Commit();
  impl_->db.Checkpoint();
}

std::vector<PrefEntry> Prefs::All() const {
  std::vector<PrefEntry> out;
  out.reserve(impl_->values.size());
  for (const auto& [k, e] : impl_->values) out.push_back(e);
  return out;
}

const std::string& Prefs::path() const {
  return impl_->db.path();
}

PrefsState Prefs::state() const {
  return impl_->db.state();
}

const std::string& Prefs::stateReason() const {
  return impl_->db.stateReason();
}

Prefs& Prefs::Get() {
  ENG_ASSERT_MAIN_THREAD();
  auto& p = Installed();
  if (!p) {
    LogWarning("prefs", "no store installed; using an in-memory one (nothing is saved)");
    p = std::make_unique<Prefs>(":memory:");
  }
  // Installed before the engine existed: hook the frame-end commit now.
  p->impl_->Attach();
  return *p;
}

void Prefs::Install(std::unique_ptr<Prefs> prefs) {
  ENG_ASSERT_MAIN_THREAD();
  auto& p = Installed();
  p = std::move(prefs);  // the old store detaches and flushes as it goes
  if (p) p->impl_->Attach();
}

}  // namespace eng
