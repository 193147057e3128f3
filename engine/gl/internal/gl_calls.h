// The draw calls and framebuffer copies (blits) of the renderer, counted for
// the frame stats: every one goes through these, none straight to GL, so a
// frame's count misses nothing (tests/engine/gl holds the renderer to it).
#pragma once
#include <cstdint>

#include "engine/gl/ui_gl.h"

namespace eng::gl {

struct GpuCalls {
  int draws = 0;
  int blits = 0;
  int64_t triangles = 0;  // of GL_TRIANGLES draws, every instance
};

// Issued since the frame renderer last took them (main thread, like all GL).
inline GpuCalls g_gpuCalls;

inline void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  ++g_gpuCalls.draws;
  if (mode == GL_TRIANGLES) g_gpuCalls.triangles += count / 3;
  glDrawElements(mode, count, type, indices);
}

inline void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                  GLsizei instances) {
  ++g_gpuCalls.draws;
  if (mode == GL_TRIANGLES) g_gpuCalls.triangles += int64_t(count / 3) * instances;
  glDrawElementsInstanced(mode, count, type, indices, instances);
}

inline void BlitFramebuffer(GLint x0, GLint y0, GLint x1, GLint y1, GLint toX0, GLint toY0,
                            GLint toX1, GLint toY1, GLbitfield mask, GLenum filter) {
  ++g_gpuCalls.blits;
  glBlitFramebuffer(x0, y0, x1, y1, toX0, toY0, toX1, toY1, mask, filter);
}

}  // namespace eng::gl
