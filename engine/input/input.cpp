// Primary pointer: queued feeding and the once-per-frame apply step.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/internal/input_state.h"

namespace eng {

InputState& InputState::Get() {
  Engine& e = Engine::current();
  InputState& s = e.Service<InputState>();
  if (s.systemId == 0) s.systemId = e.AddSystem(Phase::Input, [&s] { s.Apply(); });
  return s;
}

void InputState::Apply() {
  down = false;
  up = false;
  size_t i = 0;
  bool changed = false;  // one press change per frame, so a quick tap spans two frames
  for (; i < queue.size(); ++i) {
    const Fed& f = queue[i];
    if (f.kind == Kind::Move) {
      position = f.pos;
      continue;
    }
    const bool press = f.kind == Kind::Down;
    if (press == held) {
      // Repeated down while held or up while released: only the position counts.
      position = f.pos;
      continue;
    }
    if (changed) break;
    changed = true;
    position = f.pos;
    held = press;
    (press ? down : up) = true;
  }
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(i));

  const bool wasGameHeld = gameHeld;
  gameDown = down && captors.empty();
  gameHeld = held && (gameDown || (wasGameHeld && captors.empty()));
  gameUp = wasGameHeld && !gameHeld;
}

namespace {
// Readers without an engine (tools, early start-up) see a released pointer.
const InputState* Reader() {
  return Engine::exists() ? &InputState::Get() : nullptr;
}
}  // namespace

glm::vec2 Input::position() {
  auto* s = Reader();
  return s ? s->position : glm::vec2(0.f);
}

bool Input::GetMouseButtonDown() {
  auto* s = Reader();
  return s && s->gameDown;
}

bool Input::GetMouseButton() {
  auto* s = Reader();
  return s && s->gameHeld;
}

bool Input::GetMouseButtonUp() {
  auto* s = Reader();
  return s && s->gameUp;
}

bool Input::RawButtonDown() {
  auto* s = Reader();
  return s && s->down;
}

bool Input::RawButton() {
  auto* s = Reader();
  return s && s->held;
}

bool Input::RawButtonUp() {
  auto* s = Reader();
  return s && s->up;
}

void Input::Capture(const void* owner) {
  if (!Engine::exists() || !owner) return;
  auto& c = InputState::Get().captors;
  if (std::find(c.begin(), c.end(), owner) == c.end()) c.push_back(owner);
}

void Input::Release(const void* owner) {
  if (!Engine::exists()) return;
  std::erase(InputState::Get().captors, owner);
}

void Input::TakePress() {
  if (!Engine::exists()) return;
  InputState& s = InputState::Get();
  if (!s.down) return;
  // Not held for the game now, so not later either (see Apply).
  s.gameDown = false;
  s.gameHeld = false;
}

bool Input::captured() {
  auto* s = Reader();
  return s && !s->captors.empty();
}

namespace {
void Feed(InputState::Kind kind, glm::vec2 pos) {
  if (!Engine::exists()) {
    LogWarning("input", "pointer event with no engine running, dropped");
    return;
  }
  InputState::Get().queue.push_back({kind, pos});
}
}  // namespace

void Input::FeedDown(glm::vec2 pos) {
  Feed(InputState::Kind::Down, pos);
}
void Input::FeedMove(glm::vec2 pos) {
  Feed(InputState::Kind::Move, pos);
}
void Input::FeedUp(glm::vec2 pos) {
  Feed(InputState::Kind::Up, pos);
}

std::span<const FedPointer> Input::pending() {
  return InputState::Get().queue;
}

void Input::DropPending() {
  InputState::Get().queue.clear();
}

}  // namespace eng
