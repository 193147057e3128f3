// GL drawing of UI canvases: builds the frame's UI mesh from the draw list,
// uploads it and the atlases, and draws batch by batch.
#include "engine/gl/internal/ui_draw.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/internal/gl_calls.h"
#include "engine/gl/internal/ui_shader.h"
#include "engine/gl/ui_gl.h"
#include "engine/gl/ui_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"

namespace eng::gl {

namespace {

struct GlyphTexture {
  int bucket = 0;
  GLuint tex = 0;
};

struct UIRenderer {
  bool ready = false, reportedGlError = false;
  // By UIProgramKind; each built on first use.
  UIProgram progs[kUIProgramKinds];
  bool progFailed[kUIProgramKinds] = {};
  GLuint vao = 0, vbo = 0, ebo = 0, white = 0, icons = 0;
  uint64_t iconsGeneration = 0;       // of the atlas in `icons`
  size_t vboBytes = 0, eboBytes = 0;  // storage sizes; they only grow
  std::vector<GlyphTexture> glyphTex;
  UIAtlases atlases;
  UIMeshBuilder builder;
  UIMesh mesh;
  std::vector<ui::DrawItem> items;
  struct WorldCanvas {
    float depth;
    size_t index;  // in `canvases`: equal depths keep that order
    ui::Canvas* canvas;
  };
  std::vector<WorldCanvas> worldOrder;
  std::vector<ui::Canvas*> canvases;  // reused every frame

  // The program of `kind`; nullptr (logged once) when it does not build,
  // and the batches that need it are left out.
  const UIProgram* Program(UIProgramKind kind) {
    // A built program is recognised by its non-zero id; progFailed keeps a broken shader from
    // being compiled again for every batch.
    const int k = int(kind);
    if (progs[k].program) return &progs[k];
    if (progFailed[k]) return nullptr;
    if (!BuildUIProgram(kind, progs[k])) {
      progFailed[k] = true;
      return nullptr;
    }
    return &progs[k];
  }

  // Makes the buffers and the white texture once; later calls return at once. Programs, icon and
  // glyph textures wait until a draw needs them.
  bool Init() {
    if (ready) return true;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array records this binding, so it must be bound first. The vertex buffer is
    // recorded by each glVertexAttribPointer call instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const GLsizei stride = sizeof(UIVertex);
    auto attr = [&](GLuint i, GLint n, GLenum type, GLboolean norm, size_t off) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, n, type, norm, stride, reinterpret_cast<const void*>(off));
    };
    attr(0, 3, GL_FLOAT, GL_FALSE, offsetof(UIVertex, pos));
    attr(1, 2, GL_FLOAT, GL_FALSE, offsetof(UIVertex, uv));
    attr(2, 2, GL_FLOAT, GL_FALSE, offsetof(UIVertex, local));
    attr(3, 4, GL_FLOAT, GL_FALSE, offsetof(UIVertex, shape));
    // Colours are normalised bytes: 255 reaches the shader as 1.0.
    attr(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UIVertex, color));
    attr(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UIVertex, color2));
    attr(6, 1, GL_FLOAT, GL_FALSE, offsetof(UIVertex, mode));
    glBindVertexArray(0);

    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mip levels; with only level 0 the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ready = true;
    return true;
  }

  // The GL context must still be current. Resetting the whole struct also zeroes the buffer
  // capacities, so the next Stream allocates storage for the new buffers, and it gives failed
  // programs another try.
  void Release() {
    if (ready) {
      for (const UIProgram& p : progs)
        if (p.program) glDeleteProgram(p.program);
      glDeleteVertexArrays(1, &vao);
      glDeleteBuffers(1, &vbo);
      glDeleteBuffers(1, &ebo);
      glDeleteTextures(1, &white);
      if (icons) glDeleteTextures(1, &icons);
      for (auto& g : glyphTex) glDeleteTextures(1, &g.tex);
    }
    *this = UIRenderer{};
  }

  // Returns the icon texture, uploading it again when the atlas generation differs from the one
  // last uploaded. The upload leaves it bound to the active texture unit.
  GLuint IconTexture() {
    if (icons && atlases.Icons().generation() == iconsGeneration) return icons;
    // The pixels are dropped after each upload, and an empty atlas would have nothing to send.
    if (atlases.icons && atlases.icons->pixels().empty()) atlases.icons.reset();  // bake again
    IconAtlas& a = atlases.Icons();
    if (!icons) glGenTextures(1, &icons);
    iconsGeneration = a.generation();
    glBindTexture(GL_TEXTURE_2D, icons);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, a.size(), a.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 a.pixels().data());
    int size = a.size();
    // mips()[0] is level 1, at half the atlas size: a 1024 atlas would send 512 as level 1, then
    // 256 as level 2, never going below 1.
    for (size_t i = 0; i < a.mips().size(); ++i) {
      size = std::max(1, size / 2);
      glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   a.mips()[i].data());
    }
    // Limits sampling to the levels sent, so the texture is complete. It has to come before
    // ReleasePixels, which empties the mip list this count is read from.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(a.mips().size()));
    a.ReleasePixels();  // the driver holds its own copy
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return icons;
  }

  // Uploads new glyphs of every atlas the mesh used.
  void SyncGlyphs() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto& atlas : atlases.glyphs) {
      GlyphTexture* gt = nullptr;
      for (auto& g : glyphTex)
        if (g.bucket == atlas->bucket()) gt = &g;
      if (!gt) {
        glyphTex.push_back({atlas->bucket(), 0});
        gt = &glyphTex.back();
        glGenTextures(1, &gt->tex);
        glBindTexture(GL_TEXTURE_2D, gt->tex);
        // Only rows with glyphs are sent (below): the rest is never sampled,
        // and the driver leaves its storage of them untouched.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width(), atlas->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      }
      if (atlas->dirtyY1() > atlas->dirtyY0()) {
        glBindTexture(GL_TEXTURE_2D, gt->tex);
        int y0 = atlas->dirtyY0();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, atlas->width(), atlas->dirtyY1() - y0, GL_RED,
                        GL_UNSIGNED_BYTE, atlas->pixels() + size_t(y0) * atlas->width());
        atlas->ClearDirty();
      }
    }
  }

  // A glyph bucket without a texture falls back to white, so the caller always has something to
  // bind unless an external id is 0.
  GLuint TextureFor(const UITexture& t) {
    switch (t.kind) {
      case UITexture::Kind::None: return white;
      case UITexture::Kind::Icons: return IconTexture();
      case UITexture::Kind::External: return t.value;
      case UITexture::Kind::Glyphs:
        for (auto& g : glyphTex)
          if (g.bucket == int(t.value)) return g.tex;
        return white;
    }
    return white;
  }

  // New storage only when the data outgrows it: a fresh buffer every frame
  // costs the driver heap allocations.
  static void Stream(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    // `target` must have the buffer that `capacity` describes bound to it. Half as much again is
    // reserved: 3000 bytes make 4500 of storage, and a later 4000 fits without a new allocation.
    if (bytes > capacity) {
      capacity = bytes + bytes / 2;
      glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
  }

  // Draws `mesh` with `mvp`; `screenScale` maps screen pixels to the viewport for scissors.
  void Draw(const glm::mat4& mvp, glm::vec2 screenScale) {
    if (mesh.indices.empty()) return;
    SyncGlyphs();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    Stream(GL_ARRAY_BUFFER, mesh.vertices.data(), mesh.vertices.size() * sizeof(UIVertex),
           vboBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    Stream(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t),
           eboBytes);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const UIProgram* bound = nullptr;
    bool usedProgram[kUIProgramKinds] = {};
    for (const UIBatch& b : mesh.batches) {
      if (b.indexCount == 0) continue;
      const UIProgram* prog = Program(b.program);
      if (!prog) continue;
      if (prog != bound) {
        bound = prog;
        glUseProgram(prog->program);
        // Each program's matrix once per mesh: world and screen draws differ.
        if (!usedProgram[int(b.program)]) {
          usedProgram[int(b.program)] = true;
          glUniformMatrix4fv(prog->mvp, 1, GL_FALSE, glm::value_ptr(mvp));
          glUniform1i(prog->tex, 0);
        }
      }
      if (b.clipped) {
        glEnable(GL_SCISSOR_TEST);
        int x0 = int(std::floor(b.clip.x * screenScale.x)) + vp[0];
        int y0 = int(std::floor(b.clip.y * screenScale.y)) + vp[1];
        int x1 = int(std::ceil((b.clip.x + b.clip.width) * screenScale.x)) + vp[0];
        int y1 = int(std::ceil((b.clip.y + b.clip.height) * screenScale.y)) + vp[1];
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
      DrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    if (!reportedGlError) {
      if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        LogError("ui", "GL error 0x{:x} while drawing the UI", unsigned(e));
        reportedGlError = true;
      }
    }
  }
};

constexpr int kGlyphSaveQuietFrames = 30;

UIRenderer& Renderer() {
  static UIRenderer r;
  return r;
}

// Example for the alpha factors: half-transparent ink on an opaque pixel gives 0.5 + 1 * 0.5 = 1.
// Using source alpha for both channels would give 0.25 + 0.5 = 0.75. Blending stays on and culling
// off after the draw.
void BlendForUI() {
  glEnable(GL_BLEND);
  // Colour blends over; alpha accumulates coverage so screenshots stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
}

}  // namespace

void DrawScreenUI() {
  if (!Engine::exists()) return;
  UIRenderer& r = Renderer();
  // Written once the first screens' texts have settled, off the first frame.
  r.atlases.glyphStore.SaveIfSettled(kGlyphSaveQuietFrames);
  // The late phase laid the UI out; this redoes only what changed since.
  ui::BuildDrawList(ui::CanvasSet::Screen, r.items);
  if (r.items.empty() || !r.Init()) return;
  r.builder.Build(r.items, true, r.atlases, r.mesh);
  const float sw = float(std::max(1, Application::screenWidth()));
  const float sh = float(std::max(1, Application::screenHeight()));
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  BlendForUI();
  r.Draw(glm::ortho(0.f, sw, 0.f, sh, -1.f, 1.f), {vp[2] / sw, vp[3] / sh});
  if (depth) glEnable(GL_DEPTH_TEST);
}

void DrawWorldUI(const glm::mat4& viewProj) {
  if (!Engine::exists()) return;
  UIRenderer& r = Renderer();
  ui::SortedCanvases(ui::CanvasSet::World, r.canvases);
  if (r.canvases.empty()) return;
  // Farthest first, so nearer bars and labels blend over farther ones.
  r.worldOrder.clear();
  for (size_t i = 0; i < r.canvases.size(); ++i) {
    // With a perspective camera clip.w is the distance along the view direction. An orthographic
    // one gives the same w for all, and the index then decides the order.
    glm::vec4 clip = viewProj * glm::vec4(r.canvases[i]->transform().position(), 1);
    r.worldOrder.push_back({clip.w, i, r.canvases[i]});
  }
  // std::sort with the index as tie-break: stable_sort takes a buffer each frame.
  std::sort(r.worldOrder.begin(), r.worldOrder.end(), [](const auto& a, const auto& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  r.items.clear();
  ui::UiSystem::Get().LayoutAll(false);
  // A canvas whose origin is level with the camera or behind it has w <= 0 and is left out. The
  // rest are appended in sorted order, which becomes the drawing order.
  for (const UIRenderer::WorldCanvas& w : r.worldOrder)
    if (w.depth > 0) ui::AppendLaidOutDrawList(w.canvas, r.items);
  if (r.items.empty() || !r.Init()) return;
  r.builder.Build(r.items, false, r.atlases, r.mesh);
  GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);  // bars hide behind units but never hide each other
  BlendForUI();
  r.Draw(viewProj, {1, 1});
  // Put back because a depth clear with writes off would do nothing.
  glDepthMask(depthMask);
  if (!depthTest) glDisable(GL_DEPTH_TEST);
}

void ShutdownUI() {
  Renderer().atlases.glyphStore.SaveIfSettled(0);
  Renderer().Release();
}

}  // namespace eng::gl
