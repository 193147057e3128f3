// The page's canvas with its WebGL 2 context, and its events (emscripten/html5.h).
#pragma once
#include <string>

namespace eng::web {

struct CanvasOptions {
  int msaa = -1;  // -1: the renderer chooses (none on software WebGL)
};

// Makes the WebGL 2 context on #canvas current and starts the renderer;
// false with a reason when the browser gives none.
bool OpenCanvas(const CanvasOptions& options, std::string& error);
// Once a frame: follows the canvas's size on the page (CSS pixels times the
// device ratio). Pointer and visibility events arrive between frames by
// themselves.
void FollowCanvasSize();
// Scenarios: asks the canvas for this drawable size (the page may still scale it).
void ResizeCanvas(int width, int height);
void CloseCanvas();

}  // namespace eng::web
