// Application: screen facts, identity, data folder, OpenURL and Quit.
#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "tests/engine/app/log_probe.h"

namespace {

using eng::Application;
namespace fs = std::filesystem;

// Sets an environment variable for one scope.
struct ScopedEnv {
  // The old value is copied into a string before the change, because the pointer from getenv may
  // stop being valid once setenv or unsetenv runs. A null value unsets the variable for the scope.
  // setenv copies its argument, so callers may pass the c_str() of a temporary.
  ScopedEnv(const char* name, const char* value) : name(name) {
    if (const char* old = getenv(name)) previous = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is removed again rather than left
  // behind as an empty string.
  ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }
  // Kept as a bare pointer and read again in the destructor, so it must outlive the scope; the
  // tests pass string literals.
  const char* name;
  std::optional<std::string> previous;
};

// Application keeps its state in statics that outlive a test, so TearDown puts back the screen,
// DPI, safe area and headless values that ScreenDefaultsAndSafeArea expects, whatever order the
// tests run in. Identity and data folder are not put back, so a test that reads them sets them
// first.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fc_app_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the real
    // folder name is known only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    tmp = tmpl;
  }
  void TearDown() override {
    Application::SetHeadless(true);
    Application::SetScreen(1080, 1920);
    Application::SetDpi(420);
    Application::ClearSafeArea();
    // With an error_code, remove_all reports failure through it instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }
  std::string tmp;
  // Built with the fixture, so capture is already on when SetUp runs and stays on until TearDown
  // has finished.
  LogProbe log;
};

TEST_F(ApplicationTest, ScreenDefaultsAndSafeArea) {
  EXPECT_EQ(Application::screenWidth(), 1080);
  EXPECT_EQ(Application::screenHeight(), 1920);
  EXPECT_EQ(Application::dpi(), 420);
  EXPECT_TRUE(Application::isHeadless());

  Application::SetScreen(1080, 2400);
  eng::Rect full = Application::safeArea();
  EXPECT_EQ(full.width, 1080);
  EXPECT_EQ(full.height, 2400);  // unset: follows the screen

  Application::SetSafeArea({0, 0, 1080, 2320});
  EXPECT_EQ(Application::safeArea().height, 2320);
  Application::ClearSafeArea();
  EXPECT_EQ(Application::safeArea().height, 2400);

  // A zero in either dimension rejects the pair as a whole: the width stays 1080 and the warning
  // quotes the refused size as 0x100.
  Application::SetScreen(0, 100);
  Application::SetDpi(-3);
  Application::SetDpi(0);  // reported by some devices; kept
  EXPECT_EQ(Application::screenWidth(), 1080);
  EXPECT_EQ(Application::dpi(), 0);
  EXPECT_TRUE(log.Saw(eng::LogLevel::Warning, "0x100"));
}

TEST_F(ApplicationTest, IdentityNamesTheDataFolderAndRefusesAPath) {
  ScopedEnv xdg("XDG_DATA_HOME", (tmp + "/xdg").c_str());
  // An empty string drops any explicit folder, so the path is derived from XDG_DATA_HOME and the
  // identity's folder name.
  Application::SetDataDir("");
  eng::AppIdentity id;
  id.identifier = "org.example.tool";
  id.version = "2.1";
  id.dataFolder = "example-tool";
  Application::SetIdentity(id);
  EXPECT_EQ(Application::identifier(), "org.example.tool");
  EXPECT_EQ(Application::version(), "2.1");
  EXPECT_EQ(Application::dataDir(), tmp + "/xdg/example-tool");
  // The folder must be one plain path component. An empty name, a parent step, a nested path or an
  // absolute path leaves the earlier folder name in place.
  for (const char* bad : {"", "..", "a/b", "/abs"}) {
    eng::AppIdentity other = id;
    other.dataFolder = bad;
    Application::SetIdentity(other);
    EXPECT_EQ(Application::identity().dataFolder, "example-tool") << bad;
  }
  // A directory given on the command line outlives a later identity.
  Application::SetDataDir(tmp + "/chosen");
  Application::SetIdentity(id);
  EXPECT_EQ(Application::dataDir(), tmp + "/chosen");
}

TEST_F(ApplicationTest, DataDirDefaultsAndCreation) {
  eng::AppIdentity id;
  id.dataFolder = "fuse-clash";
  Application::SetIdentity(id);
  {
    ScopedEnv xdg("XDG_DATA_HOME", (tmp + "/xdg").c_str());
    Application::SetDataDir("");
    EXPECT_EQ(Application::dataDir(), tmp + "/xdg/fuse-clash");
    EXPECT_TRUE(fs::is_directory(tmp + "/xdg/fuse-clash"));
  }
  {
    // The XDG convention tells programs to ignore a relative path here, so the lookup falls back
    // to .local/share under HOME. HOME points into the temporary folder so that nothing is created
    // in the real one.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", tmp.c_str());
    // Called after both variables are changed, so the lookup that follows works from the new
    // environment.
    Application::SetDataDir("");
    EXPECT_EQ(Application::dataDir(), tmp + "/.local/share/fuse-clash");
    EXPECT_TRUE(fs::is_directory(Application::dataDir()));
  }
  Application::SetDataDir(tmp + "/custom/deep");
  EXPECT_EQ(Application::dataDir(), tmp + "/custom/deep");
  EXPECT_TRUE(fs::is_directory(tmp + "/custom/deep"));

  // A regular file used as a parent makes directory creation fail even for a privileged user,
  // which a permission bit would not.
  std::ofstream(tmp + "/file") << "x";
  Application::SetDataDir(tmp + "/file/sub");
  // Asked twice on purpose: the failure must be logged once, not on each call.
  Application::dataDir();
  Application::dataDir();
  EXPECT_TRUE(log.Saw(eng::LogLevel::Error, "cannot be created"));
  int errors = 0;
  // log.lines is filled only by Saw, so this count depends on the Saw call above having collected
  // the captured lines.
  for (auto& l : log.lines) errors += l.level == eng::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  // Drops the explicit path, which lies under the folder TearDown is about to delete.
  Application::SetDataDir("");
}

TEST_F(ApplicationTest, HeadlessOpenURLOnlyLogsWebLinks) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case and must be http or https. Something must follow
  // the slashes, and a space or line break anywhere refuses the link.
  const Case cases[] = {
      {"https://play.example/store/apps/details?id=com.fuseclash.game", true},
      {"HTTP://Example.org/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Without this, a line logged for an earlier link could satisfy the checks for this one.
    log.Clear();
    Application::OpenURL(c.url);
    // Refused links are remembered too, so lastOpenedURL shows what was asked for, not what was
    // opened.
    EXPECT_EQ(Application::lastOpenedURL(), c.url);
    EXPECT_EQ(log.Saw(eng::LogLevel::Info, std::string("OpenURL ") + c.url), c.opened);
    EXPECT_EQ(log.Saw(eng::LogLevel::Warning, "OpenURL refused"), !c.opened);
  }
}

TEST_F(ApplicationTest, WindowedOpenURLPassesTheLinkAsOneArgument) {
  // A stand-in xdg-open that records its arguments, one per line.
  const std::string bin = tmp + "/bin", out = tmp + "/args";
  fs::create_directories(bin);
  // The script writes to a side file and renames it, so the output path appears only once its
  // content is complete. The polling loop below relies on that.
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " << out
                                   << ".tmp && mv " << out << ".tmp " << out << "\n";
  chmod((bin + "/xdg-open").c_str(), 0755);
  ScopedEnv path("PATH", (bin + ":/usr/bin:/bin").c_str());

  // The link is full of shell syntax. If a shell ever evaluated it, touch would create the pwned
  // file; ${IFS} takes the place of a space, which OpenURL would refuse.
  const std::string url = "https://x.test/?a=1;touch${IFS}" + tmp + "/pwned&b=$(id)'\"`id`";
  Application::SetHeadless(false);
  Application::OpenURL(url);
  // The opener runs as a separate process, so its output is polled for, up to 500 x 10 ms = 5
  // seconds.
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), {});
  // The script prints one line per argument, so a single line equal to the link proves it arrived
  // whole and unsplit.
  EXPECT_EQ(got, url + "\n");
  EXPECT_FALSE(fs::exists(tmp + "/pwned"));
  EXPECT_FALSE(log.Saw(eng::LogLevel::Error, "OpenURL"));
}

TEST_F(ApplicationTest, WindowedOpenURLWithoutOpenerWarnsWithTheLink) {
  fs::create_directories(tmp + "/empty");
  // The search path holds nothing but an empty folder, so no opener can be found even on a desktop
  // that has one.
  ScopedEnv path("PATH", (tmp + "/empty").c_str());
  Application::SetHeadless(false);
  Application::OpenURL("https://example.org/");
  EXPECT_TRUE(log.Saw(eng::LogLevel::Warning, "cannot start xdg-open"));
  EXPECT_TRUE(log.Saw(eng::LogLevel::Warning, "https://example.org/"));
  EXPECT_FALSE(log.Saw(eng::LogLevel::Error, "OpenURL"));
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/");
}

TEST_F(ApplicationTest, QuitAsksTheEngine) {
  Application::Quit();  // no engine: a warning, nothing else
  EXPECT_TRUE(log.Saw(eng::LogLevel::Warning, "no engine"));
  // Constructing an engine is enough for Quit to reach it; the request then shows as a flag on
  // that engine.
  eng::Engine engine;
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
