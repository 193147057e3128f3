/*
 * Brings up EGL without a window in steps, display, API, context, then current, and stops at the
 * first failure with its text in error_. Each handle is stored only once its step has succeeded,
 * so the destructor undoes just what was reached, and ok() turns true only at the very end.
 */
#include "tests/engine/gl/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FC_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FC_LEAK_CHECKS 1
#endif
#ifdef FC_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

namespace {

// The driver keeps a registry from display start-up until the process exits.
EGLBoolean InitializeDisplay(EGLDisplay display) {
#ifdef FC_LEAK_CHECKS
  // Allocations made while this object lives are left out of leak reports, so its scope is the
  // initialisation alone.
  __lsan::ScopedDisabler driverKeepsIt;
#endif
  return eglInitialize(display, nullptr, nullptr);
}

}  // namespace

OffscreenContext::OffscreenContext() {
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = getDisplay
                           ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                           : EGL_NO_DISPLAY;
  if (display == EGL_NO_DISPLAY || !InitializeDisplay(display)) {
    error_ = fmt::format("no surfaceless EGL display (EGL error {:#x})", eglGetError());
    return;
  }
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error_ = "EGL offers no desktop GL";
    return;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  // No config is chosen, as the context is made current without any surface.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    error_ = fmt::format("no GL 3.3 core context (EGL error {:#x})", eglGetError());
    return;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error_ = fmt::format("the context cannot be made current (EGL error {:#x})", eglGetError());
    // The destructor would miss this context, as context_ is still null; the error is read first
    // because eglGetError reports on the latest EGL call.
    eglDestroyContext(display, context);
    return;
  }
  context_ = context;
}

OffscreenContext::~OffscreenContext() {
  if (!display_) return;
  // Unbound first, since a context that is still current is only marked for deletion.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  eglTerminate(display_);
  eglReleaseThread();
}

}  // namespace test_support
