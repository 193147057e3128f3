// Application facts (screen, dpi, safe area, identity, data folder) and the
// link opener. State is process-wide and main-thread only.
#include "engine/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/app/internal/process_launch.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace eng {
namespace {

// Keeps one process-wide record of screen, identity, data directory and link state behind the
// static Application calls. Code that touches the record goes through S(), which asserts the main
// thread. Screen size, dpi and the data folder name are checked on the way in, and a refused value
// leaves the old one standing. The data directory is worked out and created on first use, so the
// identity or an explicit directory belongs before that.
struct AppState {
  int width = 1080, height = 1920;
  float dpi = 420;
  std::optional<Rect> safeArea;
  // Tests and tools never launch a browser; the windowed runner turns this off.
  bool headless = true;
  std::string lastURL;
  AppIdentity identity;
  std::string dataDir;
  bool dataDirSet = false;      // by SetDataDir, not derived from the identity
  bool dataDirChecked = false;  // created (or failed, logged once)
};

AppState& S() {
  ENG_ASSERT_MAIN_THREAD();
  static AppState s;
  return s;
}

// An unset or empty HOME falls through to the user's passwd entry, then to the working directory.
std::string HomeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string DefaultDataDir(const std::string& folder) {
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/')
    return std::string(x) + "/" + folder;
  // With HOME=/home/u and folder "app" this gives /home/u/.local/share/app.
  return HomeDir() + "/.local/share/" + folder;
}

// The name is joined onto a base path, so a separator or a dot name would make it mean something
// other than one folder directly below.
bool IsPlainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

bool IsWebLink(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  // Read as unsigned so that UTF-8 bytes, 0x80 and up, compare above 0x20 and pass, while spaces
  // and control characters refuse the link.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

int Application::screenWidth() {
  return S().width;
}
int Application::screenHeight() {
  return S().height;
}

void Application::SetScreen(int width, int height) {
  // Both sides change or neither does: a bad height also rejects a good width.
  if (width <= 0 || height <= 0) {
    LogWarning("app", "screen size {}x{} refused; keeping {}x{}", width, height, S().width,
               S().height);
    return;
  }
  S().width = width;
  S().height = height;
}

float Application::dpi() {
  return S().dpi;
}

void Application::SetDpi(float dpi) {
  // 0 is allowed: some devices report it, and callers must cope.
  if (!std::isfinite(dpi) || dpi < 0) {
    LogWarning("app", "dpi {} refused; keeping {}", dpi, S().dpi);
    return;
  }
  S().dpi = dpi;
}

float Application::density() {
  return DensityFor(S().width, S().dpi);
}

// 420 dpi gives 2.625 pixels per unit. With dpi 0, a width of 1080 gives 1080 / 360 = 3, and
// without a usable width either the result is 1.
float Application::DensityFor(int widthPx, float dpi) {
  if (std::isfinite(dpi) && dpi > 0) return dpi / 160.f;
  return widthPx > 0 ? static_cast<float>(widthPx) / kFallbackWidthDp : 1.f;
}

Rect Application::safeArea() {
  if (S().safeArea) return *S().safeArea;
  // Built from the current size, so it follows later SetScreen calls for as long as no safe area
  // is set.
  return {0, 0, float(S().width), float(S().height)};
}

void Application::SetSafeArea(const Rect& r) {
  S().safeArea = r;
}
void Application::ClearSafeArea() {
  S().safeArea.reset();
}

void Application::SetIdentity(const AppIdentity& identity) {
  AppState& s = S();
  AppIdentity next = identity;
  if (!IsPlainFolderName(next.dataFolder)) {
    LogWarning("app", "data folder name '{}' refused; keeping '{}'", next.dataFolder,
               s.identity.dataFolder);
    // Only the folder name falls back; the new identifier, version and title are still taken.
    next.dataFolder = s.identity.dataFolder;
  }
  s.identity = std::move(next);
  // A directory derived from the old identity is dropped, so the next dataDir call derives and
  // creates the new one. One given to SetDataDir stays.
  if (!s.dataDirSet) {
    s.dataDir.clear();
    s.dataDirChecked = false;
  }
}
const AppIdentity& Application::identity() {
  return S().identity;
}
std::string Application::identifier() {
  return S().identity.identifier;
}
std::string Application::version() {
  return S().identity.version;
}
bool Application::isHeadless() {
  return S().headless;
}
void Application::SetHeadless(bool headless) {
  S().headless = headless;
}

void Application::OpenURL(const std::string& url) {
  // Recorded ahead of the checks, so lastOpenedURL also shows refused and headless calls.
  S().lastURL = url;
  if (!IsWebLink(url)) {
    LogWarning("app", "OpenURL refused (only http and https links are opened): {}", url);
    return;
  }
  LogInfo("app", "OpenURL {}", url);
  if (S().headless) return;
  std::string error;
  // A desktop without a browser launcher is the machine's limit, not a
  // game fault: say so and name the link, the game goes on.
  if (!LaunchDetached({"xdg-open", url}, error))
    LogWarning("app", "OpenURL: cannot start xdg-open ({}); open the link by hand: {}", error, url);
}

const std::string& Application::lastOpenedURL() {
  return S().lastURL;
}

const std::string& Application::dataDir() {
  AppState& s = S();
  if (s.dataDir.empty()) s.dataDir = DefaultDataDir(s.identity.dataFolder);
  if (!s.dataDirChecked) {
    // Set before the attempt, so a failure is logged once and later calls just return the path,
    // until SetDataDir or SetIdentity clears the flag.
    s.dataDirChecked = true;
    std::error_code ec;
    std::filesystem::create_directories(s.dataDir, ec);
    if (ec || !std::filesystem::is_directory(s.dataDir))
      LogError("app", "data dir '{}' cannot be created ({})", s.dataDir,
               ec ? ec.message() : "not a directory");
  }
  return s.dataDir;
}

void Application::SetDataDir(const std::string& dir) {
  S().dataDir = dir;
  // An empty `dir` goes back to the path derived from the identity.
  S().dataDirSet = !dir.empty();
  S().dataDirChecked = false;
}

void Application::Quit() {
  if (!Engine::exists()) {
    LogWarning("app", "Application::Quit with no engine running");
    return;
  }
  Engine::current().Quit();
}

}  // namespace eng
