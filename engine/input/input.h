// Primary pointer (first touch or left mouse button), fed by the window or by
// scripts, read by the game once per frame.
#pragma once
#include <glm/glm.hpp>
#include <span>

namespace eng {

// One pointer event as fed, before the Input phase applies it.
struct FedPointer {
  enum class Kind { Down, Move, Up };
  Kind kind;
  glm::vec2 pos;
};

class Input {
 public:
  // Screen position in pixels, origin bottom-left (y up), like the editor
  // engines our content is authored for.
  static glm::vec2 position();
  static bool GetMouseButtonDown();  // went down this frame
  static bool GetMouseButton();      // held (includes the frame it went down)
  static bool GetMouseButtonUp();    // went up this frame

  // A layer over the whole game (a full-screen ad) takes the pointer from
  // the game while any owner holds it: the readers above see no press, and a
  // press the game was following ends with an up. The UI, which draws the
  // layer's own controls, reads the pointer as fed (Raw*). Takes effect from
  // the next frame's Input phase.
  static void Capture(const void* owner);
  static void Release(const void* owner);
  static bool captured();
  // The UI, in the Input phase: the press that went down this frame landed
  // on a view over the game (an ad), which takes it: the readers above see
  // none of it, to its release.
  static void TakePress();
  static bool RawButtonDown();
  static bool RawButton();
  static bool RawButtonUp();

  // Feeding side (window events, scenario steps): queued, applied at the
  // start of the next frame's Input phase so every reader sees one state.
  // A frame shows at most one press change: a down and an up fed together
  // are seen as a press this frame and a release the next, so no tap is lost.
  static void FeedDown(glm::vec2 pos);
  static void FeedMove(glm::vec2 pos);
  static void FeedUp(glm::vec2 pos);
  // Session recorder: the events fed since the last Input phase, oldest first.
  static std::span<const FedPointer> pending();
  // Replays: drops what the window fed, so only recorded events play.
  static void DropPending();
};

}  // namespace eng
