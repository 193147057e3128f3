// fuseclash in a browser: the page passes the flags (its ?args=...) as the
// command line; the run goes one frame per browser frame, so the page stays
// responsive and nothing blocks (no ASYNCIFY).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"

namespace {

app::RunningGamePtr g_run;

// The page's hooks (pre.js): the store's folder to IndexedDB, the end of the run.
EM_JS(void, fc_page_frame_done, (), {
  if (Module.fcAfterFrame) Module.fcAfterFrame();
});
EM_JS(void, fc_page_run_over, (int code), {
  if (Module.fcRunOver) Module.fcRunOver(code);
});

void Tick() {
  if (!g_run) return;
  if (auto code = app::RunFrame(*g_run)) {
    emscripten_cancel_main_loop();
    const int exit = app::FinishRun(std::move(g_run), *code);
    fc_page_frame_done();
    fc_page_run_over(exit);
    return;
  }
  fc_page_frame_done();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "fuseclash: %s\n", parsed.error.c_str());
    fc_page_run_over(app::kExitUsage);
    return app::kExitUsage;
  }
  int code = app::kExitOk;
  g_run = app::StartRun(parsed.options, code);
  if (!g_run) {
    fc_page_run_over(code);
    return code;
  }
  // 0 fps: on the browser's animation frames; main returns, the run goes on.
  emscripten_set_main_loop(Tick, 0, 0);
  return 0;
}
