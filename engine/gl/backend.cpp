// Window backend on SDL2 with a GL 3.3 core context. Each frame renders into
// an offscreen framebuffer that is blitted to the window, so the last frame
// stays readable for screenshots after the swap. Draws the screen UI; the 3D
// pass joins here when the renderer lands.
#include "engine/gl/backend.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/ui_draw.h"
#include "engine/gl/ui_gl.h"
#include "engine/input/input.h"

// The library's own code trips our warning set; not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::gl {

namespace {

struct Backend {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Engine* engine = nullptr;
  int renderSystem = 0;
  GLuint fbo = 0, colour = 0, depth = 0;
  int fbWidth = 0, fbHeight = 0;
  bool rendered = false;  // the framebuffer holds a frame
};

Backend& B() {
  static Backend b;
  return b;
}

void DrawableSize(int& w, int& h) {
  SDL_GL_GetDrawableSize(B().window, &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
}

// (Re)creates the offscreen target at the drawable size.
bool EnsureFramebuffer(int w, int h) {
  Backend& b = B();
  if (b.fbo && b.fbWidth == w && b.fbHeight == h) return true;
  if (!b.fbo) {
    glGenFramebuffers(1, &b.fbo);
    glGenRenderbuffers(1, &b.colour);
    glGenRenderbuffers(1, &b.depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, b.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    LogError("gl: offscreen framebuffer {}x{} incomplete", w, h);
    return false;
  }
  b.fbWidth = w;
  b.fbHeight = h;
  b.rendered = false;
  return true;
}

// The Render-phase system: clear, screen UI, blit to the window.
void RenderFrame() {
  Backend& b = B();
  int w, h;
  DrawableSize(w, h);
  if (!EnsureFramebuffer(w, h)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
  glViewport(0, 0, w, h);
  glClearColor(0.18f, 0.24f, 0.32f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScreenUI();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, b.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  b.rendered = true;
}

// Window pixels (top-left) to screen pixels (bottom-left, drawable scale).
glm::vec2 ToScreen(int x, int y) {
  int ww, wh, dw, dh;
  SDL_GetWindowSize(B().window, &ww, &wh);
  DrawableSize(dw, dh);
  float sx = float(dw) / float(std::max(1, ww)), sy = float(dh) / float(std::max(1, wh));
  return {x * sx, float(dh) - y * sy};
}

}  // namespace

bool Start(const WindowOptions& options, std::string& error) {
  Backend& b = B();
  if (b.window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  b.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b.window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  b.context = SDL_GL_CreateContext(b.window);
  if (!b.context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(b.window);
    b.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(b.window, b.context);
  SDL_GL_SetSwapInterval(1);
  int w, h;
  DrawableSize(w, h);
  Application::SetScreen(w, h);
  b.engine = &Engine::current();
  b.renderSystem = b.engine->AddSystem(Phase::Render, RenderFrame);
  LogInfo("gl: window {}x{} ({})", w, h, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

bool PumpEvents() {
  Backend& b = B();
  if (!b.window) return false;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      // Touches arrive as synthesised mouse events too, so they feed once.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::FeedDown(ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::FeedUp(ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: Input::FeedMove(ToScreen(e.motion.x, e.motion.y)); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            if (Engine::exists()) Engine::current().Pause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            if (Engine::exists()) Engine::current().Pause(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w, h;
            DrawableSize(w, h);
            Application::SetScreen(w, h);
            break;
          }
        }
        break;
    }
  }
  return open;
}

void Present() {
  if (B().window) SDL_GL_SwapWindow(B().window);
}

bool SaveScreenshot(const std::string& path, std::string& error) {
  Backend& b = B();
  if (!b.window || !b.rendered) {
    error = b.window ? "no frame rendered yet" : "no window";
    return false;
  }
  const int w = b.fbWidth, h = b.fbHeight;
  std::vector<unsigned char> pixels(size_t(w) * h * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, b.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; PNG rows top-down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

void Shutdown() {
  Backend& b = B();
  if (!b.window) return;
  if (Engine::exists() && &Engine::current() == b.engine) b.engine->RemoveSystem(b.renderSystem);
  ShutdownUI();
  if (b.fbo) {
    glDeleteFramebuffers(1, &b.fbo);
    glDeleteRenderbuffers(1, &b.colour);
    glDeleteRenderbuffers(1, &b.depth);
  }
  SDL_GL_DeleteContext(b.context);
  SDL_DestroyWindow(b.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  b = Backend{};
}

}  // namespace eng::gl
