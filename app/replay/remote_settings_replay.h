// The remote settings in a replay. A recording wraps the game's client and
// notes, in the frame they happen, each fetch's start and answer and the
// values each activation made active; a replay installs a client that plays
// those notes back (answers on the recorded frame, no network). The settings
// as the game had them when its load ended are noted too, and a replay says
// when its own differ.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/json.h"
#include "platform/remote_config_client.h"

namespace app {

// Frame-line key of the notes: an array of one-key objects, "fetch" (the
// status right after a fetch began), "answer" (a fetch's outcome, handed to
// one waiter), "activate" (the active [key, value] pairs after an activation)
// and "loaded" (source and settings when the load ended).
inline constexpr const char* kRemoteNotes = "rc";

using NoteFn = std::function<void(eng::Json note)>;

// Recording: forwards to `inner` and notes what it answered.
std::unique_ptr<platform::RemoteConfigClient> MakeRecordingRemoteConfig(
    std::unique_ptr<platform::RemoteConfigClient> inner, NoteFn note);

// Replay: the client that answers from the notes of `frames`.
class ReplayRemoteConfig : public platform::RemoteConfigClient {
 public:
  explicit ReplayRemoteConfig(const std::vector<eng::Json>& frames);

  // Replay, before frame `index` runs: its recorded answers reach their
  // waiters in this frame's task phase, as the real ones did.
  void BeginFrame(const eng::Json& frame);

  platform::ConfigSettings configSettings() const override { return settings_; }
  void SetConfigSettings(platform::ConfigSettings s, eng::AliveToken owner,
                         std::function<void()> then) override;
  void Fetch(eng::AliveToken owner, std::function<void()> then) override;
  void Activate(eng::AliveToken owner, std::function<void(bool)> then) override;
  platform::FetchInfo lastFetchInfo() const override { return lastFetch_; }
  std::vector<std::string> Keys() const override;
  std::optional<std::string> GetString(const std::string& key) const override;

 private:
  struct Waiter {
    eng::AliveToken owner;
    std::function<void()> then;
  };
  void Answer(platform::FetchInfo info);

  platform::ConfigSettings settings_;
  platform::FetchInfo lastFetch_;
  std::deque<platform::FetchInfo> fetchStarts_;
  std::deque<std::vector<std::pair<std::string, std::string>>> activations_;
  std::vector<std::pair<std::string, std::string>> active_;
  std::unordered_map<std::string, size_t> activeIndex_;  // key -> its last entry
  std::deque<Waiter> waiters_;
  bool hasAnswers_ = false;
  eng::AliveToken alive_ = std::make_shared<bool>(true);
};

// Notes the settings when the load ends (recording), or checks them against
// the recorded ones (replay, `recorded` non-null). Main thread; unsubscribes
// when it goes.
class SettingsAtLoad {
 public:
  SettingsAtLoad(NoteFn note, const std::vector<eng::Json>* recorded);
  ~SettingsAtLoad();
  SettingsAtLoad(const SettingsAtLoad&) = delete;
  SettingsAtLoad& operator=(const SettingsAtLoad&) = delete;

 private:
  int subscription_ = 0;
};

}  // namespace app
