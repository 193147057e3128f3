// The frame renderer: clear, 3D pass, world canvases, screen canvases, into
// the backend's GL 3.3 core context. Without multisampling the frame
// is drawn straight into the window; with it, into an offscreen target that
// is resolved and copied to the window.
#include "engine/gl/renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/internal/frame_target.h"
#include "engine/gl/internal/gl_calls.h"
#include "engine/gl/internal/scene_pass.h"
#include "engine/gl/internal/static_layer.h"
#include "engine/gl/internal/ui_draw.h"
#include "engine/gl/ui_gl.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_query.h"

namespace eng::gl {

namespace {

// Frames between sweeps of GPU copies of meshes nobody holds.
constexpr uint64_t kGarbageEveryFrames = 300;

struct Renderer {
  bool started = false;  // the backend's context is current
  Engine* engine = nullptr;
  int renderSystem = 0;
  int drawableW = 0, drawableH = 0;
  int samples = 0;      // of the offscreen frame target; 0 draws into the window
  bool framed = false;  // a frame was drawn into `frame`
  uint64_t frames = 0;
  FrameTarget frame;  // multisampled, or single-sample over kept scenery
  FrameTarget portrait;
  SceneView lastView;
  ScenePass scene;
  StaticLayer statics;
  FrameStats stats;
};

Renderer& B() {
  static Renderer b;
  return b;
}

// Binds where the frame is drawn: the multisampled target, else the window.
bool BindFrame() {
  Renderer& b = B();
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
  Renderer& b = B();
  Camera* cam = Camera::main();
  glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.1f, 0.1f, 0.12f, 1.f);
  SceneView view;
  if (cam) {
    view.view = cam->worldToCameraMatrix();
    view.projection = cam->projectionMatrix();
    view.cameraPosition = cam->transform().position();
    view.cameraRotation = cam->transform().rotation();
    view.viewportHeight = float(b.drawableH);
  }
  RenderWorld& world = RenderWorld::Get();
  b.stats.viewMoved =
      cam && !(view.view == b.lastView.view && view.projection == b.lastView.projection);
  b.lastView = view;
  // Without multisampling, a frame over kept scenery is drawn offscreen on
  // the scenery's copy and its colour copied to the window; any other frame
  // goes straight into the window.
  bool kept = false;
  if (cam && b.samples == 0 &&
      b.statics.Decide(view, world.renderers, bg, b.drawableW, b.drawableH) ==
          StaticLayer::Plan::Keep)
    kept = b.frame.Ensure(b.drawableW, b.drawableH, false) &&
           b.statics.Restore(b.scene, view, world.renderers, bg, b.frame);
  if (!kept) {
    BindFrame();
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  b.stats.particles = 0;
  if (cam) {
    b.scene.Draw(view, {&world.renderers, &world.shadows, &world.particles,
                        kept ? StaticRenderers::Skip : StaticRenderers::Include});
    b.stats.particles = b.scene.stats().particles;
    DrawWorldUI(view.projection * view.view);
  }
  DrawScreenUI();
  if (b.samples > 0) b.frame.Finish();
  if (b.samples > 0 || kept) b.frame.BlitToWindow(b.drawableW, b.drawableH);
}

void RenderFrame() {
  Renderer& b = B();
  if (!b.started || b.drawableW <= 0 || b.drawableH <= 0) return;
  DrawFrame();
  b.stats.drawCalls = std::exchange(g_gpuCalls.draws, 0);
  b.stats.blits = std::exchange(g_gpuCalls.blits, 0);
  b.stats.triangles = std::exchange(g_gpuCalls.triangles, 0);
  b.framed = true;
  if (++b.frames % kGarbageEveryFrames == 0) b.scene.CollectGarbage();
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

bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string r = renderer;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

void StartRenderer(int msaa) {
  Renderer& b = B();
  if (b.started) return;
  b.started = true;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  b.samples = ChooseSamples(msaa, renderer);
  b.drawableW = b.drawableH = 0;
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
}

std::string Describe() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const int samples = B().samples;
  return fmt::format(
      "GL {} on {}, {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
      renderer ? renderer : "?",
      samples ? fmt::format("{}x multisampled", samples) : std::string("no multisampling"));
}

void SetDrawableSize(int width, int height) {
  B().drawableW = width;
  B().drawableH = height;
}

bool SaveScreenshot(const std::string& path, std::string& error) {
  Renderer& b = B();
  if (!b.started) {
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

void StopRenderer() {
  Renderer& b = B();
  // The engine may already be gone (the runner shuts down last).
  if (b.renderSystem && Engine::exists() && &Engine::current() == b.engine)
    b.engine->RemoveSystem(b.renderSystem);
  b.renderSystem = 0;
  b.engine = nullptr;
  if (b.started) {
    ShutdownUI();
    b.statics.Release();
    b.scene.Release();
    b.frame.Release();
    b.portrait.Release();
    SetPortraitRenderer(nullptr);
    ui::SetWorldToScreen(nullptr);
  }
  b.started = false;
  b.framed = false;
  b.drawableW = b.drawableH = 0;
}

int RenderPortrait(GameObject* subject, const PortraitOptions& o) {
  Renderer& b = B();
  if (!b.started || !subject) return 0;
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
