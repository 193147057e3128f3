// SDL2 window with a GL 3.3 core context, and the frame renderer: clear,
// 3D pass, world canvases, screen canvases. Without multisampling the frame
// is drawn straight into the window; with it, into an offscreen target that
// is resolved and copied to the window.
#include "engine/gl/backend.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/frame_target.h"
#include "engine/gl/scene_pass.h"
#include "engine/gl/static_layer.h"
#include "engine/gl/ui_draw.h"
#include "engine/gl/ui_gl.h"
#include "engine/input/input.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_query.h"

namespace eng::gl {

namespace {

// Frames between sweeps of GPU copies of meshes nobody holds.
constexpr uint64_t kGarbageEveryFrames = 300;

struct Backend {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
  Engine* engine = nullptr;
  int renderSystem = 0;
  int drawableW = 0, drawableH = 0;
  int samples = 0;  // of the offscreen frame target; 0 draws into the window
  bool paused = false;
  bool mouseDown = false;
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
  bool framed = false;  // a frame was drawn into `frame`
  uint64_t frames = 0;
  FrameTarget frame;
  FrameTarget portrait;
  ScenePass scene;
  StaticLayer statics;
  FrameStats stats;
};

Backend& B() {
  static Backend b;
  return b;
}

void UpdateScreenSize() {
  Backend& b = B();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(b.window, &w, &h);
  if (w <= 0 || h <= 0) return;  // minimised: keep the last size
  if (w != b.drawableW || h != b.drawableH) {
    b.drawableW = w;
    b.drawableH = h;
    Application::SetScreen(w, h);
    LogInfo("window", "drawable {}x{}", w, h);
  }
}

// Window coordinates (top-left origin) to screen pixels (bottom-left origin).
glm::vec2 ToScreen(int x, int y) {
  Backend& b = B();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(b.window, &ww, &wh);
  float sx = float(b.drawableW) / float(std::max(1, ww));
  float sy = float(b.drawableH) / float(std::max(1, wh));
  return {float(x) * sx, float(b.drawableH) - float(y) * sy};
}

void SetPaused(bool paused) {
  Backend& b = B();
  if (b.paused == paused) return;
  b.paused = paused;
  LogInfo("window", "{}", paused ? "in the background; pausing" : "in front again; resuming");
  if (Engine::exists()) Engine::current().Pause(paused);
}

// Binds where the frame is drawn: the multisampled target, else the window.
bool BindFrame() {
  Backend& b = B();
  if (b.samples > 0 && !b.frame.Ensure(b.drawableW, b.drawableH, false, b.samples)) {
    // A driver that refuses multisampling still gets a plain frame.
    b.samples = 0;
    b.frame.Release();
    LogWarning("render", "no multisampled frame; edges will be jagged");
  }
  if (b.samples > 0) {
    b.frame.Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, b.drawableW, b.drawableH);
  }
  return true;
}

void DrawFrame() {
  Backend& b = B();
  BindFrame();
  Camera* cam = Camera::main();
  glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.1f, 0.1f, 0.12f, 1.f);
  SceneView view;
  if (cam) {
    view.view = cam->worldToCameraMatrix();
    view.projection = cam->projectionMatrix();
    view.cameraPosition = cam->transform().position();
    view.cameraRotation = cam->transform().rotation();
  }
  RenderWorld& world = RenderWorld::Get();
  // Straight into the window, the kept scenery takes the place of the clear.
  const bool kept =
      cam && b.samples == 0 &&
      b.statics.DrawInto(b.scene, view, world.renderers, bg, b.drawableW, b.drawableH);
  if (!kept) {
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  b.stats = {};
  if (cam) {
    b.scene.Draw(view, {&world.renderers, &world.shadows, &world.particles,
                        kept ? StaticRenderers::Skip : StaticRenderers::Include});
    b.stats.drawCalls = b.scene.stats().drawCalls;
    b.stats.particles = b.scene.stats().particles;
    DrawWorldUI(view.projection * view.view);
  }
  DrawScreenUI();
  if (b.samples > 0) {
    b.frame.Finish();
    b.frame.BlitToWindow(b.drawableW, b.drawableH);
  }
}

void RenderFrame() {
  Backend& b = B();
  if (!b.window || b.drawableW <= 0 || b.drawableH <= 0) return;
  DrawFrame();
  b.framed = true;
  if (++b.frames % kGarbageEveryFrames == 0) b.scene.CollectGarbage();
}

// True for renderers that run on the CPU, where multisampling costs most of
// the frame.
bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string r = renderer;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

// Samples per pixel for a setting (-1 chooses by the renderer), clamped to the driver's.
int ChooseSamples(int setting, const char* renderer) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int want = setting >= 0 ? setting : (IsSoftwareRenderer(renderer) ? 0 : 4);
  want = std::min(want, int(maxSamples));
  return want >= 2 ? want : 0;
}

// Renderers of a subtree, ignoring whether its root is active (templates).
void CollectRenderers(GameObject* obj, bool isRoot, std::vector<MeshRenderer*>& out) {
  if (!isRoot && !obj->activeSelf()) return;
  for (auto& c : obj->components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->enabled()) out.push_back(r);
  for (Transform* ch : obj->transform().children()) CollectRenderers(&ch->gameObject(), false, out);
}

}  // namespace

bool Start(const WindowOptions& options, std::string& error) {
  Backend& b = B();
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
    Shutdown();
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
    Shutdown();
    return false;
  }
  b.context = SDL_GL_CreateContext(b.window);
  if (!b.context) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    Shutdown();
    return false;
  }
  SDL_GL_MakeCurrent(b.window, b.context);
  // Vsync where there is one; the runner paces the rest.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  b.samples = ChooseSamples(options.msaa, renderer);
  LogInfo("window", "{}x{} ({} video), GL {} on {}, {}", w, h, SDL_GetCurrentVideoDriver(),
          reinterpret_cast<const char*>(glGetString(GL_VERSION)), renderer ? renderer : "?",
          b.samples ? fmt::format("{}x multisampled", b.samples) : std::string("no multisampling"));
  b.drawableW = b.drawableH = 0;
  UpdateScreenSize();
  Application::SetHeadless(false);
  if (Engine::exists()) {
    b.engine = &Engine::current();
    b.renderSystem = b.engine->AddSystem(Phase::Render, RenderFrame);
  } else {
    LogWarning("window", "started without an engine; nothing will be drawn");
  }
  SetPortraitRenderer(RenderPortrait);
  ui::SetWorldToScreen([](glm::vec3 world, glm::vec2& screen) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    glm::vec3 p = cam->WorldToScreenPoint(world);
    screen = {p.x, p.y};
    return p.z > 0;
  });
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
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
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
  Backend& b = B();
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
  Backend& b = B();
  if (b.window) SDL_GL_SwapWindow(b.window);
}

bool SaveScreenshot(const std::string& path, std::string& error) {
  Backend& b = B();
  if (!b.window) {
    error = "no window";
    return false;
  }
  if (!b.framed) {
    error = "no frame has been drawn yet";
    return false;
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (b.samples > 0) {
    if (!b.frame.ReadPixels(rgba)) {
      error = "the frame could not be read back";
      return false;
    }
    w = b.frame.width();
    h = b.frame.height();
  } else {
    // The shown frame is gone after the swap: draw the same frame again into
    // the back buffer (nothing has moved since) and read that.
    DrawFrame();
    w = b.drawableW;
    h = b.drawableH;
    ReadWindowPixels(w, h, rgba);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window shows it opaque
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  LogInfo("screenshot", "{} ({}x{})", path, w, h);
  return true;
}

void Shutdown() {
  Backend& b = B();
  // The engine may already be gone (the runner shuts down last).
  if (b.renderSystem && Engine::exists() && &Engine::current() == b.engine)
    b.engine->RemoveSystem(b.renderSystem);
  b.renderSystem = 0;
  b.engine = nullptr;
  if (b.context) {
    ShutdownUI();
    b.statics.Release();
    b.scene.Release();
    b.frame.Release();
    b.portrait.Release();
    SDL_GL_DeleteContext(b.context);
    b.context = nullptr;
  }
  if (b.window) {
    SetPortraitRenderer(nullptr);
    ui::SetWorldToScreen(nullptr);
    SDL_DestroyWindow(b.window);
    b.window = nullptr;
  }
  if (b.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  b.videoInit = false;
  b.framed = false;
  b.paused = b.mouseDown = b.fingerDown = false;
}

int RenderPortrait(GameObject* subject, const PortraitOptions& o) {
  Backend& b = B();
  if (!b.window || !subject) return 0;
  const int w = std::clamp(o.width, 1, 2048), h = std::clamp(o.height, 1, 2048);
  // Portraits may be made while the frame is being drawn: put its target back after.
  GLint frameFbo = 0, viewport[4] = {0, 0, b.drawableW, b.drawableH};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frameFbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!b.portrait.Ensure(w, h, true)) return 0;
  GLuint tex = 0;
  if (o.reuseTexture > 0 && glIsTexture(GLuint(o.reuseTexture))) {
    // Redraw into the caller's texture so sprites holding its id update.
    tex = GLuint(o.reuseTexture);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    b.portrait.Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  }
  b.portrait.Bind();
  glClearColor(o.background.r, o.background.g, o.background.b, o.background.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<MeshRenderer*> renderers;
  CollectRenderers(subject, true, renderers);
  SceneView view;
  view.view = Camera::ViewFromPose(o.cameraPosition, o.cameraRotation);
  view.projection = Camera::Perspective(o.fieldOfView, float(w) / float(h), 0.05f, 100.f);
  view.cameraPosition = o.cameraPosition;
  view.cameraRotation = o.cameraRotation;
  b.scene.Draw(view, {&renderers, nullptr, nullptr});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (tex) {
    // Put the target's own texture back for the next call.
    b.portrait.Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           b.portrait.texture(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    tex = b.portrait.TakeTexture();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frameFbo));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return int(tex);
}

FrameStats LastFrameStats() {
  return B().stats;
}

}  // namespace eng::gl
