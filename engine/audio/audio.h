// Process-wide audio: picks a backend at start, keeps the built-in clips and
// a record of what was played (tests and state dumps read it on any backend).
//
//   eng::Audio::Start(headless);              // runner, once at start
//   auto coin = eng::Audio::Clip("coin");     // scene set-up
//   source->PlayOneShot(coin);                // game code (AudioSource)
//   eng::Audio::playCount("coin");            // tests
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

struct AudioPlay {
  std::string clip;
  float volume = 1;  // after source volume and master volume
  double time = 0;   // game time of the current engine, 0 without one
};

class Audio {
 public:
  // Called by the runner at start. Headless or without a device the null
  // backend runs: plays are counted, nothing is heard. Never fails.
  static void Start(bool headless);
  // Called by the runner at exit (and by Start again); clears the record.
  static void Stop();
  static bool started();
  // "sdl" or "null".
  static const char* backendName();

  // Called by AudioSource; plays `clip` once, mixed over whatever still plays.
  static void Play(const AudioClipPtr& clip, float volume);

  // Built-in or registered clip by name; nullptr with a warning when unknown.
  static AudioClipPtr Clip(std::string_view name);
  // Called by content that makes its own clips; replaces one of the same name.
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
