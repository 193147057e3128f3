// Cost of the engine loop on a battle-sized scene: Engine::Step with ~300
// active objects whose component has Update and FixedUpdate, a few routines
// (hit flashes started every frame, one endless idle loop per squad) and
// running tweens. Heap allocations are counted through a replaced global
// operator new and reported per warm frame and per routine start; both are
// expected to be 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/alloc_counter.h"

// Allocation counting ----------------------------------------------------------

namespace {
// Counts the heap allocations made by `fn`.
template <class F>
size_t CountAllocs(F&& fn) {
  test_alloc::Counter counter;
  fn();
  return counter.count();
}
}  // namespace

// Scene ------------------------------------------------------------------------

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kUnits = 300;
constexpr int kSquad = 30;  // one idle routine and one tween per squad

// A unit: walks in Update, integrates a bounce in FixedUpdate.
class Unit : public eng::Component {
 public:
  void Update() override {
    glm::vec3 p = transform().localPosition();
    p.x += speed * eng::Time().deltaTime;
    if (p.x > 10 || p.x < -10) speed = -speed;
    transform().SetLocalPosition(p);
  }
  void FixedUpdate() override {
    velocity -= 9.8f * eng::Time().deltaTime;
    height += velocity * eng::Time().deltaTime;
    if (height < 0) {
      height = 0;
      velocity = 3;
    }
  }
  eng::Routine CFlash() {
    flashing = true;
    co_await eng::seconds(0.1);
    flashing = false;
  }
  eng::Routine CIdle() {
    for (;;) {
      co_await eng::seconds(0.5);
      ++idleBeats;
      co_await eng::next_frame();
    }
  }

  float speed = 1, velocity = 0, height = 0;
  bool flashing = false;
  int idleBeats = 0;
};

// Hits one unit per frame, as combat does, starting its flash routine.
class Combat : public eng::Component {
 public:
  explicit Combat(std::vector<Unit*>* units) : units_(units) {}
  void Update() override {
    Unit* u = (*units_)[next_++ % units_->size()];
    eng::StartRoutine(u, u->CFlash());
  }

 private:
  std::vector<Unit*>* units_;
  size_t next_ = 0;
};

struct Battle {
  eng::Engine engine;
  std::vector<Unit*> units;

  Battle() {
    eng::Log::SetQuiet(true);
    units.reserve(kUnits);
    auto* field = eng::GameObject::Create("Field");
    for (int i = 0; i < kUnits; ++i) {
      auto* o = eng::GameObject::Create("Unit", &field->transform());
      o->transform().SetLocalPosition({float(i % 20) - 10, 0, float(i / 20)});
      auto* u = o->AddComponent<Unit>();
      u->speed = 0.5f + float(i % 7) * 0.25f;
      units.push_back(u);
      if (i % kSquad == 0) {
        eng::StartRoutine(u, u->CIdle());
        // Long enough to run through the whole measurement.
        eng::DoMove(o, o->transform().position() + glm::vec3(0, 0, 5), 1e6f);
      }
    }
    eng::GameObject::Create("Combat")->AddComponent<Combat>(&units);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);  // warm: lists grown, frames pooled
  }
};

// One frame of the battle scene.
void BM_EngineStep(benchmark::State& state) {
  Battle battle;
  size_t allocs = 0;
  for (auto _ : state) allocs += CountAllocs([&] { battle.engine.Step(kFrame); });
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = double(battle.engine.objectCount());
  state.counters["routines"] = double(battle.engine.routines().count());
  state.counters["tweens"] = double(battle.engine.tweens().count());
}
BENCHMARK(BM_EngineStep);

// Starting (and stopping) a routine in a warm game: its frame comes from
// the free list, so no heap allocation.
void BM_RoutineStart(benchmark::State& state) {
  Battle battle;
  Unit* u = battle.units[1];
  size_t allocs = 0;
  for (auto _ : state)
    allocs += CountAllocs([&] {
      eng::RoutineId id = eng::StartRoutine(u, u->CFlash());
      eng::StopRoutine(id);
    });
  state.counters["allocs_per_start"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoutineStart);

// Starting a tween, for comparison: its shared state and callbacks are
// heap objects, so this one does allocate.
void BM_TweenStart(benchmark::State& state) {
  Battle battle;
  eng::GameObject* target = &battle.units[2]->gameObject();
  size_t allocs = 0;
  int n = 0;
  for (auto _ : state) {
    allocs +=
        CountAllocs([&] { eng::DoScale(target, glm::vec3(1.2f), 0.2f).OnComplete([] {}).Kill(); });
    if (++n % 64 == 0) battle.engine.tweens().Step(0, 0);  // drop the killed ones
  }
  state.counters["allocs_per_start"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweenStart);

}  // namespace

BENCHMARK_MAIN();
