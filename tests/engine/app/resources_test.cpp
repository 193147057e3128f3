// Resources: asset folder lookup, path checks, suffix order, prefab registry.
#include "engine/app/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "tests/engine/app/log_probe.h"

namespace {

using eng::Resources;
namespace fs = std::filesystem;

// Builds a small asset tree in a temporary folder and points the static Resources at it. The asset
// folder and prefab registry outlive a test, so TearDown clears both.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fc_res_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // The same name exists with both suffixes and different contents, so the text that comes back
    // tells which suffix was tried first.
    Put("Configs/LvDesign.json", "{\"json\":1}");
    Put("Configs/LvDesign.txt", "txt");
    Put("Configs/Notes.txt", "notes");
    Put("Configs/exact.bin", "exact");
    Put("Configs/a..b.txt", "dots");
    Put("Configs/Empty.json", "");
    // Sits beside the assets folder, where "../outside" plus the .txt suffix would reach it if
    // parent steps were followed.
    Put("outside.txt", "secret");
    // A folder whose name matches the first suffix tried, to show that only files count as a hit.
    fs::create_directories(dir + "/assets/Folder.json");
    Resources::SetAssetDir(dir + "/assets");
  }
  void TearDown() override {
    Resources::SetAssetDir("");
    Resources::ClearPrefabs();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Put(const std::string& rel, const std::string& text) {
    // Every file goes under assets except outside.txt, whose middle component is empty and adds
    // nothing to the path.
    fs::path p = fs::path(dir) / (rel == "outside.txt" ? "" : "assets") / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string dir;
  LogProbe log;
};

TEST_F(ResourcesTest, LoadTextTriesJsonThenTxtThenExact) {
  const std::pair<const char*, const char*> cases[] = {
      {"Configs/LvDesign", "{\"json\":1}"}, {"Configs/Notes", "notes"},
      {"Configs/exact.bin", "exact"},       {"Configs/a..b", "dots"},
      {"./Configs/Notes", "notes"},         {"Configs/Empty", ""},
  };
  for (auto [path, text] : cases) {
    auto got = Resources::LoadText(path);
    // Checked before the dereference. An empty file still gives a result, holding empty text,
    // which keeps it distinct from a missing one.
    ASSERT_TRUE(got) << path;
    EXPECT_EQ(*got, text) << path;
  }
}

TEST_F(ResourcesTest, BadOrMissingPathsGiveNothingAndALogLine) {
  // Any ".." component is refused, even in "Configs/..", which would stay inside the asset folder.
  // Dots within a name, as in "a..b", are allowed.
  const char* refused[] = {
      "", "/etc/passwd", "../outside", "Configs/../../outside", "Configs\\LvDesign", "Configs/.."};
  for (const char* path : refused) {
    log.Clear();
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_TRUE(log.Saw(eng::LogLevel::Error, "refused")) << path;
  }
  // The explicit length of 18 keeps the bytes after the embedded NUL (13 + 1 + 4). Without it the
  // string would end at "Configs/Notes", which loads.
  EXPECT_FALSE(Resources::LoadText(std::string("Configs/Notes\0.txt", 18)));

  for (const char* path : {"Configs/Missing", "Folder"}) {
    log.Clear();
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_TRUE(log.Saw(eng::LogLevel::Warning, "not found")) << path;
  }
}

TEST_F(ResourcesTest, AssetDirFromEnvironmentThenExecutable) {
  const char* old = getenv("FC_ASSET_DIR");
  // Copied before the variable changes, since the pointer from getenv may go stale. Afterwards old
  // serves only to tell whether the variable was set.
  std::string saved = old ? old : "";
  setenv("FC_ASSET_DIR", (dir + "/assets").c_str(), 1);
  Resources::SetAssetDir("");
  EXPECT_EQ(Resources::assetDir(), dir + "/assets");

  // Without the variable, the build's copy beside the test executable.
  unsetenv("FC_ASSET_DIR");
  Resources::SetAssetDir("");
  // Both sides are normalised so that symlinks or dot segments do not make equal folders compare
  // unequal.
  EXPECT_EQ(fs::weakly_canonical(Resources::assetDir()),
            fs::weakly_canonical(FC_BINARY_DIR "/assets"));
  if (old) setenv("FC_ASSET_DIR", saved.c_str(), 1);
}

TEST_F(ResourcesTest, PrefabRegistry) {
  eng::Engine engine;
  eng::Transform* parentSeen = nullptr;
  // The factory captures locals of this test by reference, so it must leave the registry before
  // they go out of scope; ClearPrefabs at the end does that.
  Resources::RegisterPrefab("Prefabs/CardUI", [&](eng::Transform* parent) {
    parentSeen = parent;
    return engine.CreateObject("CardUI", parent);
  });
  Resources::RegisterPrefab("Prefabs/Broken", [](eng::Transform*) { return nullptr; });
  // A null factory registers nothing, whereas "Prefabs/Broken" has a factory that runs and returns
  // null. The second fails only at Instantiate, with an error naming the path.
  Resources::RegisterPrefab("Prefabs/NoFactory", nullptr);

  eng::GameObject* canvas = engine.CreateObject("Canvas");
  EXPECT_TRUE(Resources::HasPrefab("Prefabs/CardUI"));
  EXPECT_FALSE(Resources::HasPrefab("Prefabs/NoFactory"));
  eng::GameObject* card = Resources::Instantiate("Prefabs/CardUI", &canvas->transform());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name(), "CardUI");
  EXPECT_EQ(parentSeen, &canvas->transform());

  EXPECT_EQ(Resources::Instantiate("Prefabs/rateUI"), nullptr);
  EXPECT_TRUE(log.Saw(eng::LogLevel::Error, "prefab 'Prefabs/rateUI' not found"));
  EXPECT_EQ(Resources::Instantiate("Prefabs/Broken"), nullptr);
  EXPECT_TRUE(log.Saw(eng::LogLevel::Error, "Prefabs/Broken"));

  Resources::ClearPrefabs();
  EXPECT_FALSE(Resources::HasPrefab("Prefabs/CardUI"));
}

}  // namespace
