// The game's sounds, synthesised at start-up: no sound files ship.
#include "content/scenes/game_sounds.h"

#include <functional>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/parallel_for.h"

namespace content {

namespace {

using namespace eng::synth;

std::shared_ptr<eng::AudioClip> NewClip(const char* name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  return c;
}

}  // namespace

std::vector<eng::AudioClipPtr> GameSounds() {
  std::vector<std::shared_ptr<eng::AudioClip>> made;
  std::vector<std::function<void(eng::AudioClip*)>> synth;
  auto add = [&](const char* name, std::function<void(eng::AudioClip*)> make) {
    made.push_back(NewClip(name));
    synth.push_back(std::move(make));
  };
  const Envelope pluck{0.002f, 0.06f, 0.35f, 0.04f};
  const Envelope blip{0.001f, 0.02f, 0.4f, 0.02f};
  const Envelope swell{0.03f, 0.05f, 0.8f, 0.08f};
  const Envelope hit{0.001f, 0.03f, 0.3f, 0.06f};
  const Envelope note{0.004f, 0.08f, 0.6f, 0.06f};

  // Short soft tick for every button press.
  add("button", [&](eng::AudioClip* c) {
    AddTone(c->samples, 0.f, 1250.f, 0.045f, Wave::Sine, blip, 0.8f);
    AddNoise(c->samples, 0.f, 0.02f, 0.5f, blip, 0.25f, 11);
    Normalize(c->samples, 0.6f);
  });
  // Two bright notes, the classic coin pick-up.
  add("coin", [&](eng::AudioClip* c) {
    AddTone(c->samples, 0.f, 987.8f, 0.07f, Wave::Square, pluck, 0.6f);     // B5
    AddTone(c->samples, 0.06f, 1318.5f, 0.22f, Wave::Square, pluck, 0.6f);  // E6
    Normalize(c->samples, 0.7f);
  });
  // Rising sweep with a sparkle on top: two units became one.
  add("merge", [&](eng::AudioClip* c) {
    AddChirp(c->samples, 0.f, 300.f, 900.f, 0.25f, Wave::Triangle, swell, 0.7f);
    AddTone(c->samples, 0.18f, 1760.f, 0.16f, Wave::Sine, pluck, 0.35f);
    AddTone(c->samples, 0.24f, 2349.3f, 0.14f, Wave::Sine, pluck, 0.25f);
    Normalize(c->samples, 0.7f);
  });
  // Whoosh and pop: a new unit appears.
  add("spawn", [&](eng::AudioClip* c) {
    AddNoise(c->samples, 0.f, 0.18f, 0.25f, swell, 0.6f, 23);
    AddChirp(c->samples, 0.05f, 220.f, 660.f, 0.14f, Wave::Sine, pluck, 0.6f);
    Normalize(c->samples, 0.65f);
  });
  // Swipe: filtered noise with a falling body.
  add("attack", [&](eng::AudioClip* c) {
    AddNoise(c->samples, 0.f, 0.12f, 0.6f, hit, 0.7f, 37);
    AddChirp(c->samples, 0.f, 520.f, 180.f, 0.12f, Wave::Saw, hit, 0.3f);
    Normalize(c->samples, 0.6f);
  });
  // Dull thump when a blow lands.
  add("hit", [&](eng::AudioClip* c) {
    AddChirp(c->samples, 0.f, 160.f, 60.f, 0.14f, Wave::Sine, hit, 0.9f);
    AddNoise(c->samples, 0.f, 0.05f, 0.3f, hit, 0.4f, 41);
    Normalize(c->samples, 0.7f);
  });
  // Soft low double bump: a drop that was not accepted.
  add("drop_back", [&](eng::AudioClip* c) {
    AddTone(c->samples, 0.f, 330.f, 0.07f, Wave::Sine, pluck, 0.5f);
    AddTone(c->samples, 0.08f, 247.f, 0.09f, Wave::Sine, pluck, 0.5f);
    Normalize(c->samples, 0.45f);
  });
  // Major arpeggio up to a held top note.
  add("victory", [&](eng::AudioClip* c) {
    const float notes[] = {523.3f, 659.3f, 784.0f};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
      AddTone(c->samples, 0.12f * i, notes[i], 0.16f, Wave::Square, note, 0.5f);
    AddTone(c->samples, 0.36f, 1046.5f, 0.6f, Wave::Square, {0.004f, 0.1f, 0.7f, 0.3f}, 0.5f);
    AddTone(c->samples, 0.36f, 523.3f, 0.6f, Wave::Triangle, {0.004f, 0.1f, 0.7f, 0.3f}, 0.3f);
    Normalize(c->samples, 0.75f);
  });
  // Falling minor steps ending in a droop.
  add("defeat", [&](eng::AudioClip* c) {
    const float notes[] = {392.0f, 311.1f};  // G4 Eb4
    for (int i = 0; i < 2; ++i)
      AddTone(c->samples, 0.2f * i, notes[i], 0.22f, Wave::Triangle, note, 0.6f);
    AddChirp(c->samples, 0.4f, 261.6f, 196.0f, 0.6f, Wave::Triangle, {0.004f, 0.1f, 0.7f, 0.35f},
             0.6f);
    Normalize(c->samples, 0.7f);
  });
  // Each clip is pure arithmetic on its own samples: synthesise them side by side.
  eng::ParallelFor(made.size(), [&](size_t i) { synth[i](made[i].get()); });
  return {made.begin(), made.end()};
}

void RegisterSounds() {
  for (auto& clip : GameSounds()) eng::Audio::RegisterClip(clip);
}

}  // namespace content
