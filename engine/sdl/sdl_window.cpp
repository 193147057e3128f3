// The SDL2 window with a GL 3.3 core context, and its events.
#include "engine/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/renderer.h"
#include "engine/input/input.h"

namespace eng::sdl {

namespace {

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
  int drawableW = 0, drawableH = 0;
  bool paused = false;
  bool mouseDown = false;
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
};

Window& B() {
  static Window b;
  return b;
}

void UpdateScreenSize() {
  Window& b = B();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(b.window, &w, &h);
  if (w <= 0 || h <= 0) return;  // minimised: keep the last size
  if (w != b.drawableW || h != b.drawableH) {
    b.drawableW = w;
    b.drawableH = h;
    gl::SetDrawableSize(w, h);
    Application::SetScreen(w, h);
    LogInfo("window", "drawable {}x{}", w, h);
  }
}

// Window coordinates (top-left origin) to screen pixels (bottom-left origin).
glm::vec2 ToScreen(int x, int y) {
  Window& b = B();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(b.window, &ww, &wh);
  float sx = float(b.drawableW) / float(std::max(1, ww));
  float sy = float(b.drawableH) / float(std::max(1, wh));
  return {float(x) * sx, float(b.drawableH) - float(y) * sy};
}

void SetPaused(bool paused) {
  Window& b = B();
  if (b.paused == paused) return;
  b.paused = paused;
  LogInfo("window", "{}", paused ? "in the background; pausing" : "in front again; resuming");
  if (Engine::exists()) Engine::current().Pause(paused);
}

}  // namespace

bool OpenWindow(const WindowOptions& options, std::string& error) {
  Window& b = B();
  if (b.window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return false;
  }
  b.videoInit = true;
  // With no display SDL falls back to drivers that show nothing; a player would
  // wait on a window that never appears. Take them only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
      !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display found";
    CloseWindow();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const int w = options.width > 0 ? options.width : 540;
  const int h = options.height > 0 ? options.height : 1170;
  b.window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b.window) {
    error = std::string("cannot create the window (") + SDL_GetError() + ")";
    CloseWindow();
    return false;
  }
  b.context = SDL_GL_CreateContext(b.window);
  if (!b.context) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    CloseWindow();
    return false;
  }
  SDL_GL_MakeCurrent(b.window, b.context);
  // Vsync where there is one; the runner paces the rest.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  gl::StartRenderer(options.msaa);
  LogInfo("window", "{}x{} ({} video), {}", w, h, SDL_GetCurrentVideoDriver(), gl::Describe());
  b.drawableW = b.drawableH = 0;
  UpdateScreenSize();
  return true;
}

bool PumpEvents() {
  Window& b = B();
  if (!b.window) return false;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
          // Leaving the app is minimising or hiding the window, as a phone
          // sends it to the background; a click on another window is not.
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
          default: break;
        }
        break;
      // Touches also arrive as synthetic mouse events: take the touch ones.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          b.mouseDown = true;
          Input::FeedDown(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            b.mouseDown) {
          b.mouseDown = false;
          Input::FeedUp(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touch coordinates are 0..1 of the window, y down; only the first
        // finger is the pointer.
        glm::vec2 p(e.tfinger.x * float(b.drawableW), (1.f - e.tfinger.y) * float(b.drawableH));
        if (e.type == SDL_FINGERDOWN && !b.fingerDown) {
          b.fingerDown = true;
          b.primaryFinger = e.tfinger.fingerId;
          Input::FeedDown(p);
        } else if (b.fingerDown && e.tfinger.fingerId == b.primaryFinger) {
          if (e.type == SDL_FINGERMOTION) {
            Input::FeedMove(p);
          } else if (e.type == SDL_FINGERUP) {
            b.fingerDown = false;
            Input::FeedUp(p);
          }
        }
        break;
      }
      default: break;
    }
  }
  return open;
}

void ResizeWindow(int width, int height) {
  Window& b = B();
  if (!b.window || width <= 0 || height <= 0) return;
  // Window points differ from drawable pixels on a high-density display.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(b.window, &ww, &wh);
  const double sx = b.drawableW > 0 ? double(ww) / b.drawableW : 1.0;
  const double sy = b.drawableH > 0 ? double(wh) / b.drawableH : 1.0;
  SDL_SetWindowSize(b.window, std::max(1, int(width * sx + 0.5)),
                    std::max(1, int(height * sy + 0.5)));
  LogInfo("window", "resize to {}x{} asked", width, height);
}

void Present() {
  Window& b = B();
  if (b.window) SDL_GL_SwapWindow(b.window);
}

void CloseWindow() {
  Window& b = B();
  gl::StopRenderer();
  if (b.context) {
    SDL_GL_DeleteContext(b.context);
    b.context = nullptr;
  }
  if (b.window) {
    SDL_DestroyWindow(b.window);
    b.window = nullptr;
  }
  if (b.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  b.videoInit = false;
  b.paused = b.mouseDown = b.fingerDown = false;
}

}  // namespace eng::sdl
