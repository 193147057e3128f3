// Shared helpers of the engine core tests: a probe component that journals
// the callbacks it receives, a log capture, and a fixture owning one engine.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/log_text.h"

namespace core_test {

// Ordered record of "tag.Callback" lines from every probe that shares it.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  // The lines so far, and forget them.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

// Records its lifecycle callbacks; per-frame ones only when `frames` is set.
// The on* hooks let a test act from inside a callback.
class Probe : public eng::Component {
 public:
  Probe(Journal* journal, std::string tag, bool frames = false)
      : journal_(journal), tag_(std::move(tag)), frames_(frames) {}

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void Start() override { Note("Start", onStart); }
  void Update() override {
    ++updates;
    if (frames_)
      Note("Update", onUpdate);
    else if (onUpdate)
      onUpdate(*this);
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (frames_)
      Note("FixedUpdate", onFixedUpdate);
    else if (onFixedUpdate)
      onFixedUpdate(*this);
  }
  void LateUpdate() override {
    if (frames_) Note("LateUpdate", nullptr);
  }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

  using Hook = std::function<void(Probe&)>;
  Hook onAwake, onEnable, onDisable, onStart, onUpdate, onFixedUpdate, onDestroy;
  int updates = 0;
  int fixedUpdates = 0;

 private:
  void Note(const char* what, const Hook& hook) {
    if (journal_) journal_->Add(tag_ + "." + what);
    if (hook) hook(*this);
  }
  Journal* journal_;
  std::string tag_;
  bool frames_;
};

// Captures log lines for the life of the object.
struct LogCapture {
  LogCapture() {
    eng::Log::SetQuiet(true);
    eng::Log::SetCapture(true);
  }
  ~LogCapture() {
    eng::Log::SetCapture(false);
    eng::Log::SetQuiet(false);
  }
  // Lines at `level` that contain `part` as shown ("channel: text"), written
  // since the capture began.
  int Count(eng::LogLevel level, const std::string& part) {
    for (auto& l : eng::Log::TakeCaptured()) lines.push_back(l);
    int n = 0;
    for (auto& l : lines)
      n += l.level == level && test_support::Shown(l).find(part) != std::string::npos;
    return n;
  }
  std::vector<eng::LogLine> lines;
};

// One engine per test, stepped at a fixed 0.02 s unless a test says otherwise.
class EngineTest : public ::testing::Test {
 protected:
  void Frame(float dt = 0.02f) { engine.Step(dt); }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // An active root object with one probe.
  Probe* MakeProbe(const std::string& tag, bool frames = false, eng::Transform* parent = nullptr) {
    return eng::GameObject::Create(tag, parent)->AddComponent<Probe>(&journal, tag, frames);
  }

  // Declared before the engine so both outlive its shutdown.
  LogCapture logs;
  Journal journal;
  eng::Engine engine;
};

using Lines = std::vector<std::string>;

}  // namespace core_test
