// The "audio" section of state dumps: backend and the latest plays.
#include "app/dump/state_dump.h"
#include "engine/audio/audio.h"

namespace app {

namespace {

// Copies the tail of the audio engine's play list into JSON, through a function registered during
// static initialisation.
constexpr size_t kPlaysShown = 20;

eng::Json AudioSection() {
  eng::Json plays = eng::Json::array();
  const auto& recent = eng::Audio::recentPlays();
  // Sizes are unsigned, so without the test a short list would wrap to a huge index: 25 plays
  // start at 5, 8 plays at 0.
  size_t from = recent.size() > kPlaysShown ? recent.size() - kPlaysShown : 0;
  for (size_t i = from; i < recent.size(); ++i)
    plays.push_back(
        {{"clip", recent[i].clip}, {"volume", recent[i].volume}, {"time", recent[i].time}});
  return {{"backend", eng::Audio::backendName()},
          {"totalPlays", eng::Audio::totalPlays()},
          {"recentPlays", std::move(plays)}};
}

const bool kRegistered = RegisterDumpSection("audio", AudioSection);

}  // namespace

}  // namespace app
