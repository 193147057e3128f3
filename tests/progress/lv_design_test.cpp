// Level document loading: the setting, the built-in resource, and the
// fallbacks for text that does not parse or holds no level.
#include "progress_fixture.h"

namespace {

// Feeds level documents to RemoteConfig::LoadConfigLvDesign and checks what ends up in
// configLvDesign. The tests call the load directly and run no frames, so nothing depends on the
// settings load ending. Where the shipped levels are expected, the count comes from parsing the
// same resource on the spot, so adding or removing levels there needs no change here.
constexpr const char* kTwoLevels = R"({"liLvData":[
  {"lv":1,"lvInfo":1,"liAOData":[{"type":"DINOSAUR","lv":1,"posIndex":12}],
   "liEOData":[{"type":"CHARACTER","lv":2,"posIndex":1}]},
  {"lv":2,"liEOData":[]}]})";

// Gives 0 both for a missing resource and for one that does not parse. Callers assert a count
// above 0 first, or a run without assets could compare 0 with 0 and pass.
size_t BuiltInLevels() {
  auto text = eng::Resources::LoadText("Configs/LvDesign");
  if (!text) return 0;
  std::string error;
  auto doc = ParseConfigLvDesign(*text, error);
  return doc ? doc->liLvData.size() : 0;
}

TEST_F(ProgressTest, EmptySettingParsesTheBuiltInDocument) {
  const size_t builtIn = BuiltInLevels();
  ASSERT_GT(builtIn, 0u) << "assets not found: " << eng::Resources::assetDir();
  RemoteConfig* rc = MakeRemoteConfig();
  rc->LoadConfigLvDesign();
  EXPECT_EQ(rc->configLvDesign.liLvData.size(), builtIn);
}

TEST_F(ProgressTest, SettingDocumentReplacesTheBuiltInLevels) {
  RemoteConfig* rc = MakeRemoteConfig();
  rc->LvDesign = kTwoLevels;
  rc->LoadConfigLvDesign();
  const auto& levels = rc->configLvDesign.liLvData;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].lvInfo, 1);
  ASSERT_EQ(levels[0].liAOData.size(), 1u);
  EXPECT_EQ(levels[0].liAOData[0].posIndex, 12);
  ASSERT_EQ(levels[0].liEOData.size(), 1u);
  EXPECT_EQ(levels[0].liEOData[0].type, "CHARACTER");
  EXPECT_EQ(levels[0].liEOData[0].lv, 2);
  EXPECT_EQ(levels[1].lvInfo, 0);  // absent keys keep their defaults
  EXPECT_TRUE(levels[1].liAOData.empty());
}

TEST_F(ProgressTest, UnusableSettingDocumentFallsBackToTheBuiltInOne) {
  const size_t builtIn = BuiltInLevels();
  ASSERT_GT(builtIn, 0u);
  // In turn: cut-off JSON, a root that is a list, no level key, an empty list, an object in place
  // of the list, and a bare string.
  for (const char* text :
       {"{\"liLvData\":[", "[]", "{}", "{\"liLvData\":[]}", "{\"liLvData\":{}}", "\"text\""}) {
    RemoteConfig* rc = MakeRemoteConfig();
    rc->LvDesign = text;
    // Drops the lines captured so far, so the match below must come from this load.
    eng::Log::TakeCaptured();
    rc->LoadConfigLvDesign();
    EXPECT_EQ(rc->configLvDesign.liLvData.size(), builtIn) << text;
    EXPECT_TRUE(Logged("unusable")) << text;
  }
}

TEST_F(ProgressTest, OddRecordsAreKeptForTheBattleToSkip) {
  RemoteConfig* rc = MakeRemoteConfig();
  rc->LvDesign = R"({"liLvData":[{"liEOData":[
      {"type":"DINOSAUR","lv":11,"posIndex":99},
      {"type":7,"lv":-1},
      "garbage"],
    "liAOData":"not a list","lvInfo":"boss"}]})";
  rc->LoadConfigLvDesign();
  ASSERT_EQ(rc->configLvDesign.liLvData.size(), 1u);
  const LvData& lv = rc->configLvDesign.liLvData[0];
  // Even the bare string keeps its place as a record of defaults, so the list still has 3 entries.
  ASSERT_EQ(lv.liEOData.size(), 3u);
  EXPECT_EQ(lv.liEOData[0].lv, 11);
  EXPECT_EQ(lv.liEOData[0].posIndex, 99);
  EXPECT_EQ(lv.liEOData[1].type, "");
  EXPECT_EQ(lv.liEOData[1].lv, -1);
  EXPECT_EQ(lv.liEOData[1].posIndex, -1);
  EXPECT_EQ(lv.liEOData[2].lv, 0);
  EXPECT_TRUE(lv.liAOData.empty());
  EXPECT_EQ(lv.lvInfo, 0);
}

TEST_F(ProgressTest, MissingBuiltInDocumentStillGivesALevel) {
  const std::string dir = ::testing::TempDir() + "progress_no_assets";
  eng::Resources::SetAssetDir(dir);
  RemoteConfig* rc = MakeRemoteConfig();
  rc->LoadConfigLvDesign();
  // Set back before the first ASSERT, which returns on failure and would leave later tests with
  // the missing directory.
  eng::Resources::SetAssetDir("");
  ASSERT_EQ(rc->configLvDesign.liLvData.size(), 1u);
  EXPECT_FALSE(rc->configLvDesign.liLvData[0].liEOData.empty());
  EXPECT_TRUE(Logged("missing"));
}

}  // namespace
