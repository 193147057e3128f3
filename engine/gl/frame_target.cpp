// Framebuffer object bookkeeping for the frame and portraits.
#include "engine/gl/internal/frame_target.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/gl/internal/gl_calls.h"

namespace eng::gl {

// Owns an offscreen framebuffer with colour and depth, and moves its pixels to the window, another
// target or memory. Ensure builds the GL objects and must succeed before drawing; Bind directs
// drawing into them. A multisampled target has a second, single-sample framebuffer that Finish
// fills, and the copy and read methods take their colour from there, so Finish has to come before
// them. Without multisampling, Finish does nothing and they read the drawn framebuffer directly. A
// current GL context is needed throughout.
bool FrameTarget::Ensure(int width, int height, bool texture, int samples, GLenum depthFormat) {
  if (width <= 0 || height <= 0) return false;
  // Must precede the comparison below, because samples_ holds the reduced value.
  if (texture) samples = 0;  // sampled targets stay single-sample
  // A textured target whose texture was handed out by TakeTexture has colorTex_ at 0, so it fails
  // this test and is rebuilt even at the same size.
  if (fbo_ && width == width_ && height == height_ && texture == texture_ && samples == samples_ &&
      depthFormat == depthFormat_ && (!texture || colorTex_))
    return true;
  Release();
  width_ = width;
  height_ = height;
  texture_ = texture;
  depthFormat_ = depthFormat;
  samples_ = samples > 1 ? samples : 0;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (texture) {
    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 allocated, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Zero samples gives ordinary single-sample storage, so one call serves both cases. Colour and
  // depth must agree on the sample count for the framebuffer to be complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat, width, height);
  glFramebufferRenderbuffer(
      GL_FRAMEBUFFER,
      depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
      GL_RENDERBUFFER, depth_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // The resolve framebuffer needs colour only, as Finish copies nothing else. Its status replaces
  // the first one, so the check below covers both framebuffers.
  if (status == GL_FRAMEBUFFER_COMPLETE && samples_) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (!reported_)
      LogError("render", "offscreen framebuffer incomplete (0x{:x})", unsigned(status));
    // Release leaves this flag set, which keeps a target that fails again on later frames from
    // repeating the log line.
    reported_ = true;
    Release();
    return false;
  }
  return true;
}

void FrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void FrameTarget::Finish() const {
  if (!resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Resolving samples needs source and destination rectangles of equal size, hence the same bounds
  // twice.
  BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BlitToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The window size may differ from the target's; the image is then stretched to fill it, without
  // smoothing.
  BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                  GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::CopyTo(const FrameTarget& to) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo_);
  // GL accepts a depth blit only with GL_NEAREST.
  BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                  GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

void ReadFramebuffer(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> raw(row * size_t(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Only the window's framebuffer has a back buffer to select; an offscreen one reads its first
  // colour attachment by default.
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top; image files top to bottom.
  rgba.resize(raw.size());
  // With height 3, output row 0 comes from raw row 2 and row 2 from raw row 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + size_t(y) * row, raw.data() + size_t(height - 1 - y) * row, row);
}

}  // namespace

void ReadWindowPixels(int width, int height, std::vector<uint8_t>& rgba) {
  ReadFramebuffer(0, width, height, rgba);
}

bool FrameTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!fbo_) return false;
  ReadFramebuffer(readFbo(), width_, height_, rgba);
  return true;
}

// The caller becomes responsible for deleting the texture. Detaching it and clearing colorTex_
// keeps Release from deleting it too; the result is 0 when there is no texture.
GLuint FrameTarget::TakeTexture() {
  GLuint t = colorTex_;
  if (fbo_ && t) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  colorTex_ = 0;
  return t;
}

// The destructor frees nothing, so owners call this while the context is still current. Zeroed
// handles make a second call harmless.
void FrameTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  fbo_ = color_ = colorTex_ = depth_ = resolveFbo_ = resolveColor_ = 0;
  width_ = height_ = samples_ = 0;
  depthFormat_ = 0;
}

}  // namespace eng::gl
