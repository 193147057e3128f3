// Script steps that drive the primary pointer: down, move, up, tap, drag, press.
// Points are screen pixels with the origin at the top-left; the engine's input
// is bottom-left, so every point goes through TopLeftToEngine.
#include <fmt/format.h>

#include <cmath>

#include "app/script/builtin_steps.h"
#include "app/script/press_step.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace app {

namespace {

enum class Edge { Down, Move, Up };

void Feed(Edge e, glm::vec2 enginePos) {
  switch (e) {
    case Edge::Down: eng::Input::FeedDown(enginePos); break;
    case Edge::Move: eng::Input::FeedMove(enginePos); break;
    case Edge::Up: eng::Input::FeedUp(enginePos); break;
  }
}

// A pointer event, seen by the game in the next frame before the next step.
StepParse PointerEdge(const eng::Json& v, Edge e) {
  glm::vec2 p;
  if (!ParsePoint(v, p)) return std::string("expected a point [x, y]");
  return MakeStep([p, e](StepContext&) {
    if (TitleCoversScreen()) return StepStatus::running();
    Feed(e, TopLeftToEngine(p));
    return StepStatus::doneAfterFrame();
  });
}

// Down at `from`, moves along the straight line over `seconds` of frame time
// (one move per frame), up at `to` on the frame after the last move.
class DragStep : public Step {
 public:
  DragStep(glm::vec2 from, glm::vec2 to, double seconds)
      : from_(from), to_(to), seconds_(seconds) {}
  StepStatus Tick(StepContext&) override {
    double now = eng::Engine::current().time().unscaledTime;
    switch (stage_) {
      case Stage::Down:
        if (TitleCoversScreen()) return StepStatus::running();
        start_ = now;
        eng::Input::FeedDown(TopLeftToEngine(from_));
        stage_ = Stage::Moving;
        return StepStatus::running();
      case Stage::Moving: {
        double t = seconds_ <= 0 ? 1.0 : std::min(1.0, (now - start_) / seconds_);
        if (t >= 1.0 - 1e-6) t = 1.0;
        glm::vec2 p = from_ + (to_ - from_) * static_cast<float>(t);
        eng::Input::FeedMove(TopLeftToEngine(p));
        if (t >= 1.0) stage_ = Stage::Up;
        return StepStatus::running();
      }
      case Stage::Up: eng::Input::FeedUp(TopLeftToEngine(to_)); return StepStatus::doneAfterFrame();
    }
    return StepStatus::done();
  }

 private:
  enum class Stage { Down, Moving, Up };
  glm::vec2 from_, to_;
  double seconds_, start_ = 0;
  Stage stage_ = Stage::Down;
};

}  // namespace

StepKinds InputSteps() {
  StepKinds k;
  k.emplace_back("down", [](const eng::Json& v) { return PointerEdge(v, Edge::Down); });
  k.emplace_back("move", [](const eng::Json& v) { return PointerEdge(v, Edge::Move); });
  k.emplace_back("up", [](const eng::Json& v) { return PointerEdge(v, Edge::Up); });
  k.emplace_back("tap", [](const eng::Json& v) -> StepParse {
    glm::vec2 p;
    if (!ParsePoint(v, p)) return std::string("expected a point [x, y]");
    return MakeTapStep(p);
  });
  k.emplace_back("drag", [](const eng::Json& v) -> StepParse {
    if (!v.is_object())
      return std::string("expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "from" && it.key() != "to" && it.key() != "seconds")
        return fmt::format("unknown key '{}'", it.key());
    glm::vec2 from, to;
    if (!v.contains("from") || !ParsePoint(v["from"], from))
      return std::string("\"from\" must be a point [x, y]");
    if (!v.contains("to") || !ParsePoint(v["to"], to))
      return std::string("\"to\" must be a point [x, y]");
    double seconds = 0;
    if (v.contains("seconds")) {
      const auto& s = v["seconds"];
      if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0)
        return std::string("\"seconds\" must be a number >= 0");
      seconds = s.get<double>();
    }
    return std::make_unique<DragStep>(from, to, seconds);
  });
  k.emplace_back("press", [](const eng::Json& v) -> StepParse {
    if (!v.is_string() || v.get<std::string>().empty())
      return std::string("expected the name of a UI element");
    const std::string name = v.get<std::string>();
    return MakePressStep(name, fmt::format("press: no visible UI element '{}'", name));
  });
  return k;
}

}  // namespace app
