// Process-wide audio: picks a backend at start, keeps the clips content
// registers and a record of what was played (tests and state dumps read it on
// any backend).
//
//   eng::Audio::RegisterClip(clip);           // content, at start-up
//   eng::Audio::Start(device);                // the host, once at start
//   auto chime = eng::Audio::Clip("chime");   // scene set-up
//   source->PlayOneShot(chime);               // game code (AudioSource)
//   eng::Audio::playCount("chime");           // tests
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace eng {

struct AudioPlay {
  std::string clip;
  float volume = 1;  // after source volume and master volume
  double time = 0;   // game time of the current engine, 0 without one
};

class Audio {
 public:
  // Called by the host at start with its sound device (nullptr headless).
  // Without one, or when it cannot open, the null backend runs: plays are
  // counted, nothing is heard. Never fails.
  static void Start(std::unique_ptr<audio::AudioDevice> device);
  // Called by a host that starts on the null backend and opens its sound
  // device later (a windowed host, after its first frame is on screen):
  // playback moves to `device` when it opens, the record and the pause stay.
  static void UseDevice(std::unique_ptr<audio::AudioDevice> device);
  // Called by the runner at exit (and by Start again); clears the record.
  static void Stop();
  static bool started();
  // The device's name ("sdl") or "null".
  static const char* backendName();

  // Called by AudioSource; plays `clip` once, mixed over whatever still plays.
  static void Play(const AudioClipPtr& clip, float volume);

  // Registered clip by name; nullptr with a warning when unknown.
  static AudioClipPtr Clip(std::string_view name);
  // Called by content at start-up; replaces a clip of the same name. Clips
  // stay registered across Start and Stop.
  static void RegisterClip(AudioClipPtr clip);

  // Called by the runner on focus loss / minimise and on return.
  static void SetPaused(bool paused);
  static void SetMasterVolume(float volume);  // 0..1
  static float masterVolume();

  // What was played since Start (or ResetRecord), read by tests and dumps.
  static int playCount(std::string_view clipName);
  static int totalPlays();
  static const std::vector<AudioPlay>& recentPlays();  // newest last, bounded
  static void ResetRecord();

  // Voices mixing right now (always 0 on the null backend).
  static int activeVoices();
};

}  // namespace eng
