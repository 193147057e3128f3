// Offscreen colour + depth target the frame is drawn into, then copied to the
// window; it keeps the last frame for screenshots. Portraits use one with a
// texture so UI sprites can sample it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/gl/ui_gl.h"

namespace eng::gl {

// RGBA rows top to bottom of the window's back buffer (the frame drawn
// since the last swap).
void ReadWindowPixels(int width, int height, std::vector<uint8_t>& rgba);

class FrameTarget {
 public:
  ~FrameTarget() = default;
  // (Re)creates the target when the size changes; false (logged once) when
  // the driver refuses the framebuffer. `texture` makes the colour sampleable;
  // `samples` > 1 draws multisampled (smooth edges) and resolves on Finish.
  // `depthFormat` is the depth buffer's internal format (a copy of depth into
  // another framebuffer needs the same format there).
  bool Ensure(int width, int height, bool texture, int samples = 0,
              GLenum depthFormat = GL_DEPTH24_STENCIL8);
  void Bind() const;
  // After drawing: resolves multisampled colour into the readable copy.
  void Finish() const;
  // Copies the (finished) colour to the window's framebuffer.
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // Copies colour and depth into `to`, a single-sample target of the same
  // size and depth format (the caller checks GL errors).
  void CopyTo(const FrameTarget& to) const;
  // RGBA rows top to bottom, ready for an image file.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;
  // Hands the colour texture to the caller (the target makes a new one next time).
  GLuint TakeTexture();
  void Release();

  int width() const { return width_; }
  GLuint framebuffer() const { return fbo_; }
  int height() const { return height_; }
  GLuint texture() const { return colorTex_; }
  bool valid() const { return fbo_ != 0; }

 private:
  GLuint readFbo() const { return resolveFbo_ ? resolveFbo_ : fbo_; }
  GLuint fbo_ = 0, color_ = 0, colorTex_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;  // single-sample copy when multisampled
  int width_ = 0, height_ = 0, samples_ = 0;
  GLenum depthFormat_ = 0;
  bool texture_ = false, reported_ = false;
};

}  // namespace eng::gl
