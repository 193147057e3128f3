// The canvas: a WebGL 2 context without stencil (the kept-scenery copy reads
// depth only, and a stencil attachment turns that copy black in browsers),
// mouse and touch into eng::Input, page visibility into Engine::Pause.
#include "engine/web/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <glm/glm.hpp>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/renderer.h"
#include "engine/input/input.h"

namespace eng::web {

namespace {

constexpr const char* kCanvas = "#canvas";

struct Canvas {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int drawableW = 0, drawableH = 0;
  bool mouseDown = false;
  bool touchDown = false;
  long touchId = 0;
  bool hidden = false;
};

Canvas& C() {
  static Canvas c;
  return c;
}

// The real renderer's name: WebGL reports a generic one unless asked through
// WEBGL_debug_renderer_info. Empty when the browser does not tell.
EM_JS(char*, fc_unmasked_renderer, (), {
  var name = "";
  try {
    var gl = Module.ctx || (GL.currentContext && GL.currentContext.GLctx);
    var ext = gl && gl.getExtension("WEBGL_debug_renderer_info");
    if (ext) name = String(gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) || "");
  } catch (e) {
  }
  var n = lengthBytesUTF8(name) + 1;
  var p = _malloc(n);
  stringToUTF8(name, p, n);
  return p;
});

// CSS pixels of the page to drawable pixels, origin bottom-left.
glm::vec2 ToScreen(double cssX, double cssY) {
  Canvas& c = C();
  double cssW = 1, cssH = 1;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const float sx = float(c.drawableW / std::max(1.0, cssW));
  const float sy = float(c.drawableH / std::max(1.0, cssH));
  return {float(cssX) * sx, float(c.drawableH) - float(cssY) * sy};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  Canvas& c = C();
  const glm::vec2 p = ToScreen(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    c.mouseDown = true;
    Input::FeedDown(p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && c.mouseDown) {
    c.mouseDown = false;
    Input::FeedUp(p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    Input::FeedMove(p);
  }
  return EM_TRUE;
}

// Only the first finger is the pointer; the page's default (scrolling, the
// mouse events a browser makes up from touches) is refused.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  Canvas& c = C();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 p = ToScreen(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !c.touchDown) {
      c.touchDown = true;
      c.touchId = t.identifier;
      Input::FeedDown(p);
    } else if (c.touchDown && t.identifier == c.touchId) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Input::FeedMove(p);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        c.touchDown = false;
        Input::FeedUp(p);
      }
    }
  }
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Canvas& c = C();
  if (c.hidden == bool(e->hidden)) return EM_FALSE;
  c.hidden = e->hidden;
  LogInfo("window", "{}", c.hidden ? "page hidden; pausing" : "page shown again; resuming");
  if (Engine::exists()) Engine::current().Pause(c.hidden);
  return EM_FALSE;
}

}  // namespace

bool OpenCanvas(const CanvasOptions& options, std::string& error) {
  Canvas& c = C();
  if (c.context) return true;
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;  // the renderer multisamples its own target
  attrs.preserveDrawingBuffer = EM_FALSE;
  c.context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (c.context <= 0) {
    c.context = 0;
    error = "the browser gives no WebGL 2 context";
    return false;
  }
  emscripten_webgl_make_context_current(c.context);
  char* name = fc_unmasked_renderer();
  const std::string renderer = name ? name : "";
  std::free(name);
  int msaa = options.msaa;
  if (msaa < 0 && gl::IsSoftwareRenderer(renderer.c_str())) msaa = 0;
  gl::StartRenderer(msaa);
  LogInfo("window", "WebGL 2 on {}, {}", renderer.empty() ? "an unnamed renderer" : renderer,
          gl::Describe());
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  c.drawableW = c.drawableH = 0;
  FollowCanvasSize();
  return true;
}

void FollowCanvasSize() {
  Canvas& c = C();
  if (!c.context) return;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = int(cssW * ratio + 0.5), h = int(cssH * ratio + 0.5);
  if (w <= 0 || h <= 0) return;  // not laid out yet: keep the last size
  if (w == c.drawableW && h == c.drawableH) return;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  c.drawableW = w;
  c.drawableH = h;
  gl::SetDrawableSize(w, h);
  Application::SetScreen(w, h);
  LogInfo("window", "drawable {}x{}", w, h);
}

void ResizeCanvas(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // The page lays the canvas out; it takes the asked size in CSS pixels.
  const double ratio = emscripten_get_device_pixel_ratio();
  emscripten_set_element_css_size(kCanvas, width / ratio, height / ratio);
  LogInfo("window", "resize to {}x{} asked", width, height);
  FollowCanvasSize();
}

void CloseCanvas() {
  Canvas& c = C();
  gl::StopRenderer();
  if (c.context) emscripten_webgl_destroy_context(c.context);
  c.context = 0;
  c.mouseDown = c.touchDown = false;
}

}  // namespace eng::web
