// Application facts and hooks: screen, dpi, safe area, links, identity.
// Main thread only, asserted in Debug (identifier and version excepted).
#pragma once
#include <functional>
#include <string>

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Who the application is; the game sets it once at start-up, before the data
// directory is first used.
struct AppIdentity {
  std::string identifier = "app";  // reverse-domain id of the store listing
  std::string version = "0";
  std::string title = "app";       // window title
  std::string dataFolder = "app";  // one folder name under $XDG_DATA_HOME
};

class Application {
 public:
  // Screen in pixels (portrait phone by default; --screen overrides).
  static int screenWidth();
  static int screenHeight();
  static void SetScreen(int width, int height);
  static float dpi();
  static void SetDpi(float dpi);
  // Pixels per density-independent unit: dpi / 160. A screen that reports no
  // dpi (0) is taken as kFallbackWidthDp units wide. Layout and ads use this one rule.
  static float density();
  static float DensityFor(int widthPx, float dpi);
  static constexpr float kFallbackWidthDp = 360.f;
  // Safe area in pixels, origin bottom-left; the full screen when unset.
  static Rect safeArea();
  static void SetSafeArea(const Rect& r);
  static void ClearSafeArea();

  // A data folder that is not one plain folder name is refused (logged).
  static void SetIdentity(const AppIdentity& identity);
  static const AppIdentity& identity();
  static std::string identifier();
  static std::string version();
  // True until the windowed runner says otherwise, so tests and tools never
  // launch a browser.
  static bool isHeadless();
  static void SetHeadless(bool headless);

  // Opens a link in the browser (xdg-open, no shell); logged "OpenURL <url>"
  // and not opened when headless. Only http and https links are opened;
  // lastOpenedURL records every call.
  static void OpenURL(const std::string& url);
  static const std::string& lastOpenedURL();

  // Directory for user data (preference database, logs, schedules):
  // $XDG_DATA_HOME/<data folder> or ~/.local/share/<data folder> unless
  // set; created on first use.
  static const std::string& dataDir();
  static void SetDataDir(const std::string& dir);

  // Asks the runner to quit at the end of the frame (the quit hook runs).
  static void Quit();
};

}  // namespace eng
