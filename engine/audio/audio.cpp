// Audio front: backend choice, clip registry and the play record.
#include "engine/audio/audio.h"

#include <algorithm>
#include <map>

#include "engine/audio/internal/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Routes plays to one current backend and records them whether or not they are heard. Start
// installs the device backend, or the null one when there is no device or it cannot open;
// UseDevice can swap a device in later. Clips, master volume and the record sit beside the backend
// in one static state, so they do not depend on which backend runs.
constexpr size_t kRecentPlays = 64;

struct AudioState {
  std::unique_ptr<audio::AudioBackend> backend;
  // The transparent std::less<> lets a string_view be looked up without building a std::string.
  std::map<std::string, AudioClipPtr, std::less<>> clips;
  std::map<std::string, int, std::less<>> counts;
  std::vector<AudioPlay> recent;
  int total = 0;
  float master = 1.f;
  bool paused = false;
};

AudioState& State() {
  static AudioState s;
  return s;
}

}  // namespace

void Audio::Start(std::unique_ptr<audio::AudioDevice> device) {
  AudioState& s = State();
  // Closes an earlier backend and clears the record, so counts begin at zero with each Start.
  Stop();
  if (device) {
    auto mixed = audio::MakeDeviceBackend(std::move(device));
    if (mixed->Open()) s.backend = std::move(mixed);
  }
  if (!s.backend) {
    s.backend = audio::MakeNullBackend();
    s.backend->Open();
  }
  s.paused = false;
  LogInfo("audio", "{} backend", s.backend->name());
}

void Audio::UseDevice(std::unique_ptr<audio::AudioDevice> device) {
  AudioState& s = State();
  if (!device) return;
  auto mixed = audio::MakeDeviceBackend(std::move(device));
  // Opened before the old backend is closed, so a failure leaves the current playback in place.
  if (!mixed->Open()) return;  // the null backend plays on
  if (s.backend) s.backend->Close();
  s.backend = std::move(mixed);
  // The new backend has not seen earlier SetPaused calls, so the pause is handed on.
  s.backend->SetPaused(s.paused);
  LogInfo("audio", "{} backend", s.backend->name());
}

void Audio::Stop() {
  AudioState& s = State();
  if (s.backend) s.backend->Close();
  s.backend.reset();
  ResetRecord();
}

bool Audio::started() {
  return State().backend != nullptr;
}

const char* Audio::backendName() {
  AudioState& s = State();
  return s.backend ? s.backend->name() : "none";
}

void Audio::Play(const AudioClipPtr& clip, float volume) {
  AudioState& s = State();
  if (!clip) {
    LogWarning("audio", "play of a missing clip ignored");
    return;
  }
  // A volume of 1.5 at master 0.5 is clamped to 1 and plays at 0.5.
  float v = std::clamp(volume, 0.f, 1.f) * s.master;
  ++s.total;
  ++s.counts[clip->name];
  // At 64 entries the oldest goes, while the total and the counts per clip keep growing.
  if (s.recent.size() >= kRecentPlays) s.recent.erase(s.recent.begin());
  s.recent.push_back({clip->name, v, Engine::exists() ? Engine::current().time().time : 0.0});
  // While paused nothing is queued: sounds would all burst out on resume.
  if (s.backend && !s.paused && v > 0.f) s.backend->Play(clip, v);
}

AudioClipPtr Audio::Clip(std::string_view name) {
  AudioState& s = State();
  auto it = s.clips.find(name);
  if (it == s.clips.end()) {
    LogWarning("audio", "no clip named \"{}\"", name);
    return nullptr;
  }
  return it->second;
}

void Audio::RegisterClip(AudioClipPtr clip) {
  if (!clip || clip->name.empty()) {
    LogWarning("audio", "clip without a name not registered");
    return;
  }
  AudioState& s = State();
  // std::move is only a cast here: the name is still read for the key before the assignment
  // empties `clip`.
  s.clips[clip->name] = std::move(clip);
}

void Audio::SetPaused(bool paused) {
  AudioState& s = State();
  s.paused = paused;
  if (s.backend) s.backend->SetPaused(paused);
}

void Audio::SetMasterVolume(float volume) {
  // Read when a play is made, so a change applies from the next Play on.
  State().master = std::clamp(volume, 0.f, 1.f);
}
float Audio::masterVolume() {
  return State().master;
}

int Audio::playCount(std::string_view clipName) {
  AudioState& s = State();
  // Uses find, as operator[] would add a zero entry for each unknown name asked about.
  auto it = s.counts.find(clipName);
  return it == s.counts.end() ? 0 : it->second;
}

int Audio::totalPlays() {
  return State().total;
}

const std::vector<AudioPlay>& Audio::recentPlays() {
  return State().recent;
}

// Leaves clips, master volume and pause alone, which is how they outlast Stop.
void Audio::ResetRecord() {
  AudioState& s = State();
  s.counts.clear();
  s.recent.clear();
  s.total = 0;
}

int Audio::activeVoices() {
  AudioState& s = State();
  return s.backend ? s.backend->activeVoices() : 0;
}

}  // namespace eng
