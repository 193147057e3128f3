// Loading the windowed backend. Built with FC_WINDOW_MODULE (the desktop),
// the backend and the renderer live in a module that takes the engine from
// the program (exported symbols); otherwise (the web) they are linked in.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/core/log.h"
#include "engine/host/host.h"

#ifndef FC_WINDOW_MODULE
#include "engine/host/backend.h"
#endif

namespace eng {

#ifdef FC_WINDOW_MODULE

namespace {

// Beside the program (an installed copy), else where the build wrote it
// (tests and tools run from other folders of the build).
std::string ModulePath() {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, size_t(n));
    dir.resize(dir.rfind('/') + 1);
    const std::string beside = dir + FC_WINDOW_MODULE_NAME;
    if (access(beside.c_str(), R_OK) == 0) return beside;
  }
  return FC_WINDOW_MODULE;
}

}  // namespace

std::unique_ptr<Host> LoadWindowHost(std::string& error) {
  const std::string path = ModulePath();
  // Kept loaded: the host and what the renderer registered live in it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    error = why ? why : "cannot load " + path;
    return nullptr;
  }
  using Entry = Host* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, "fc_window_host_new"));
  if (!entry) {
    error = path + " has no window host";
    return nullptr;
  }
  LogDebug("app", "window module {}", path);
  return std::unique_ptr<Host>(entry());
}

#else

std::unique_ptr<Host> LoadWindowHost(std::string&) {
  return backend::MakeWindowHost();
}

#endif

}  // namespace eng
