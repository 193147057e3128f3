/*
 * Records what the game's remote-settings client answered and plays it back later without a
 * network. While recording, a wrapper forwards calls and turns outcomes into notes; in a replay,
 * the constructor sorts the notes of all frames into queues, from which Fetch and Activate take
 * the next entry at each call. Answers take another path: BeginFrame posts them on their recorded
 * frame, and Answer hands each to the oldest waiting fetch. A separate subscriber compares the
 * settings at the end of the load with the recorded ones and logs differences.
 */
#include "app/replay/remote_settings_replay.h"

#include "app/dump/settings_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/progress/remote_config.h"

namespace app {
namespace {

using platform::FetchInfo;
using platform::LastFetchStatus;
using Pairs = std::vector<std::pair<std::string, std::string>>;

eng::Json InfoJson(const FetchInfo& info) {
  return {{"status", platform::ToString(info.status)}, {"reason", info.failureReason}};
}

FetchInfo InfoOf(const eng::Json& j) {
  FetchInfo info;
  const std::string status = j.is_object() ? j.value("status", std::string()) : std::string();
  info.status = status == "Success"   ? LastFetchStatus::Success
                : status == "Failure" ? LastFetchStatus::Failure
                                      : LastFetchStatus::Pending;
  if (j.is_object() && j.contains("reason") && j["reason"].is_string())
    info.failureReason = j["reason"];
  return info;
}

// Forwards every call; notes what the game will need again in a replay.
class RecordingRemoteConfig : public platform::RemoteConfigClient {
 public:
  RecordingRemoteConfig(std::unique_ptr<RemoteConfigClient> inner, NoteFn note)
      : inner_(std::move(inner)), note_(std::move(note)) {}
  // The fetch callback holds its own copy of this token, so an answer that comes later skips the
  // note and touches no member.
  ~RecordingRemoteConfig() override { *alive_ = false; }

  platform::ConfigSettings configSettings() const override { return inner_->configSettings(); }
  void SetConfigSettings(platform::ConfigSettings s, eng::AliveToken owner,
                         std::function<void()> then) override {
    inner_->SetConfigSettings(s, std::move(owner), std::move(then));
  }
  void Fetch(eng::AliveToken owner, std::function<void()> then) override {
    // The answer is noted before the game's callback runs, so an activation started in that
    // callback is noted after it. The callback itself runs even when this wrapper is gone.
    inner_->Fetch(owner, [this, alive = alive_, then = std::move(then)] {
      if (*alive) note_({{"answer", InfoJson(inner_->lastFetchInfo())}});
      if (then) then();
    });
    note_({{"fetch", InfoJson(inner_->lastFetchInfo())}});
  }
  void Activate(eng::AliveToken owner, std::function<void(bool)> then) override {
    // The values are read below as soon as this call returns, not when `then` runs, so the note
    // holds what Keys and GetString give at that point.
    inner_->Activate(std::move(owner), std::move(then));
    // Built element by element: a template may hold a hundred thousand keys.
    const std::vector<std::string> keys = inner_->Keys();
    eng::Json values = eng::Json::array();
    auto& list = values.get_ref<eng::Json::array_t&>();
    list.reserve(keys.size());
    for (const std::string& key : keys) {
      eng::Json::array_t pair;
      pair.reserve(2);
      pair.emplace_back(key);
      // A key without a value is noted as an empty string, since the replay client skips pairs
      // that are not two strings.
      pair.emplace_back(RedactSecret(key, inner_->GetString(key).value_or("")));
      list.emplace_back(std::move(pair));
    }
    note_({{"activate", std::move(values)}});
  }
  FetchInfo lastFetchInfo() const override { return inner_->lastFetchInfo(); }
  std::vector<std::string> Keys() const override { return inner_->Keys(); }
  std::optional<std::string> GetString(const std::string& key) const override {
    return inner_->GetString(key);
  }

 private:
  std::unique_ptr<RemoteConfigClient> inner_;
  NoteFn note_;
  eng::AliveToken alive_ = std::make_shared<bool>(true);
};

// The notes of one frame line, or an empty array.
const eng::Json& NotesOf(const eng::Json& frame) {
  // Static, because the function returns a reference and a frame without notes needs something
  // that outlives the call.
  static const eng::Json none = eng::Json::array();
  auto it = frame.find(kRemoteNotes);
  return it != frame.end() && it->is_array() ? *it : none;
}

}  // namespace

std::unique_ptr<platform::RemoteConfigClient> MakeRecordingRemoteConfig(
    std::unique_ptr<platform::RemoteConfigClient> inner, NoteFn note) {
  return std::make_unique<RecordingRemoteConfig>(std::move(inner), std::move(note));
}

// Replay ------------------------------------------------------------------------

ReplayRemoteConfig::ReplayRemoteConfig(const std::vector<eng::Json>& frames) {
  // Fetch starts and activations lose their frame here, as the game's own calls pull them in
  // order. Of the answers only their presence matters now; BeginFrame reads them again on their
  // frame.
  for (const eng::Json& frame : frames)
    for (const eng::Json& note : NotesOf(frame)) {
      if (!note.is_object()) continue;
      if (note.contains("fetch")) fetchStarts_.push_back(InfoOf(note["fetch"]));
      if (note.contains("answer")) hasAnswers_ = true;
      if (note.contains("activate") && note["activate"].is_array()) {
        // A malformed pair is left out alone, and the activation is queued even when it ends up
        // empty, so the ones after it keep their place. From [["a","1"],["b"],["a","2"]] two
        // entries remain, both for a.
        Pairs values;
        for (const eng::Json& kv : note["activate"])
          if (kv.is_array() && kv.size() == 2 && kv[0].is_string() && kv[1].is_string())
            values.emplace_back(kv[0], RestoreSecret(kv[0], kv[1]));
        activations_.push_back(std::move(values));
      }
    }
}

void ReplayRemoteConfig::BeginFrame(const eng::Json& frame) {
  for (const eng::Json& note : NotesOf(frame))
    if (note.is_object() && note.contains("answer"))
      eng::PostToMain(alive_, [this, info = InfoOf(note["answer"])] { Answer(info); });
}

void ReplayRemoteConfig::SetConfigSettings(platform::ConfigSettings s, eng::AliveToken owner,
                                           std::function<void()> then) {
  settings_ = s;
  if (then) eng::PostToMain(std::move(owner), std::move(then));
}

void ReplayRemoteConfig::Fetch(eng::AliveToken owner, std::function<void()> then) {
  waiters_.push_back({std::move(owner), std::move(then)});
  if (!fetchStarts_.empty()) {
    lastFetch_ = fetchStarts_.front();
    fetchStarts_.pop_front();
  }
  // The flag speaks for the whole file: if it holds at least one answer, a fetch just waits for
  // BeginFrame to bring the next.
  if (!hasAnswers_) {
    // A report that begins after the session's fetch: answer as a fetch that
    // failed, so the game goes on with its cached settings.
    eng::LogWarning("replay", "the file holds no answer of the remote settings; using the cache");
    eng::PostToMain(alive_, [this] { Answer({LastFetchStatus::Failure, "not in the replay"}); });
  }
}

void ReplayRemoteConfig::Answer(FetchInfo info) {
  if (waiters_.empty()) {
    eng::LogWarning("replay", "a recorded remote-settings answer finds no fetch waiting; dropped");
    return;
  }
  // Set before the callback, which may ask lastFetchInfo for the outcome. The waiter also leaves
  // the queue first, because the callback may call Fetch again and add to it.
  lastFetch_ = std::move(info);
  Waiter w = std::move(waiters_.front());
  waiters_.pop_front();
  // A fetch whose owner is gone still uses up its answer, which keeps later answers matched to
  // later fetches.
  if (w.owner && *w.owner && w.then) w.then();
}

void ReplayRemoteConfig::Activate(eng::AliveToken owner, std::function<void(bool)> then) {
  bool changed = false;
  if (!activations_.empty()) {
    // Compared before the move below takes the values. Order and duplicates count: [a=1] followed
    // by [a=2] gives true, the same list again gives false, and with no activation left the values
    // stay and the result is false.
    changed = activations_.front() != active_;
    active_ = std::move(activations_.front());
    activations_.pop_front();
    activeIndex_.clear();
    // Later entries overwrite earlier ones: for a=1, b=2, a=3 the index holds 2 for a and 1 for b.
    for (size_t i = 0; i < active_.size(); ++i) activeIndex_[active_[i].first] = i;
  }
  if (then) eng::PostToMain(std::move(owner), [then = std::move(then), changed] { then(changed); });
}

std::vector<std::string> ReplayRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(active_.size());
  for (auto& [k, v] : active_) keys.push_back(k);
  return keys;
}

std::optional<std::string> ReplayRemoteConfig::GetString(const std::string& key) const {
  // The last entry of a key wins.
  auto it = activeIndex_.find(key);
  if (it == activeIndex_.end()) return std::nullopt;
  return active_[it->second].second;
}

// Settings at the end of the load ---------------------------------------------------

namespace {

eng::Json LoadedNote() {
  RemoteConfig* rc = RemoteConfig::instance;
  const bool fetched =
      rc && rc->FbRemoteConfigInstance &&
      rc->FbRemoteConfigInstance->lastFetchInfo().status == LastFetchStatus::Success;
  return {{"source", fetched ? "remote" : "cache or built-in"},
          {"frame", eng::Engine::current().time().frameCount},
          {"settings", rc ? SettingsJson(*rc) : eng::Json::object()}};
}

const eng::Json* RecordedLoad(const std::vector<eng::Json>& frames) {
  for (const eng::Json& frame : frames)
    for (const eng::Json& note : NotesOf(frame))
      if (note.is_object() && note.contains("loaded")) return &note["loaded"];
  return nullptr;
}

void CheckLoad(const eng::Json& recorded, const eng::Json& now) {
  std::vector<std::string> differ;
  const eng::Json& a = recorded.contains("settings") ? recorded["settings"] : eng::Json::object();
  // The walk goes over the current names. If coins is 5 now and 3 in the recording, the line reads
  // "coins 5 (recorded 3)"; a name the recording lacks shows "none".
  for (auto& [name, value] : now["settings"].items())
    if (!a.contains(name) || a[name] != value)
      differ.push_back(fmt::format("{} {} (recorded {})", name, eng::DumpJson(value),
                                   a.contains(name) ? eng::DumpJson(a[name]) : "none"));
  if (!differ.empty())
    eng::LogWarning("replay", "the settings as loaded differ from the recording: {}",
                    fmt::join(differ, ", "));
  if (recorded.value("frame", int64_t(-1)) != now["frame"].get<int64_t>())
    eng::LogWarning("replay", "the settings loaded on frame {}, recorded on frame {}",
                    eng::DumpJson(now["frame"]), recorded.value("frame", int64_t(-1)));
  else
    eng::LogInfo("replay", "settings loaded from the {} as recorded, on frame {}",
                 now.value("source", std::string()), eng::DumpJson(now["frame"]));
}

}  // namespace

SettingsAtLoad::SettingsAtLoad(NoteFn note, const std::vector<eng::Json>* recorded) {
  const eng::Json* load = recorded ? RecordedLoad(*recorded) : nullptr;
  // Copied, so the subscriber does not depend on the recorded frames staying in memory.
  eng::Json expected = load ? *load : eng::Json();
  // Kept apart from `expected`, because a replay whose file has no load note must neither check
  // nor fall back to recording.
  const bool replay = recorded != nullptr;
  subscription_ = RemoteConfigSDK::onLoaded.Subscribe(
      [note = std::move(note), expected = std::move(expected), replay] {
        eng::Json now = LoadedNote();
        if (!replay)
          note({{"loaded", std::move(now)}});
        else if (expected.is_object())
          CheckLoad(expected, now);
      });
}

SettingsAtLoad::~SettingsAtLoad() {
  RemoteConfigSDK::onLoaded.Unsubscribe(subscription_);
}

}  // namespace app
