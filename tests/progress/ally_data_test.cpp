// Saved ally formation: exact text, round trip, and stored text that is
// missing, broken or oddly shaped.
#include "game/progress/game_define.h"
#include "progress_fixture.h"

namespace {

// Saves ally formations through the settings store and reads them back, checking the exact text
// kept under the AllyData key as well as the parsed records. Loading has two levels of tolerance:
// text that is not a JSON object gives no formation at all, while an object always gives one, with
// defaults in place of the fields it cannot use. Several tests write the key directly to reach
// shapes that saving would not produce.
TEST_F(ProgressTest, FormationIsStoredCompactInMemberOrder) {
  GlobalConfig* gc = MakeGlobalConfig();
  gc->SaveAllyData({{"DINOSAUR", 2, 3}, {"CHARACTER", 5, 10}});
  EXPECT_EQ(prefs().GetString("AllyData"),
            R"({"liAOData":[{"type":"DINOSAUR","lv":2,"posIndex":3},)"
            R"({"type":"CHARACTER","lv":5,"posIndex":10}]})");
  auto back = gc->LoadAllyData();
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->liAOData.size(), 2u);
  EXPECT_EQ(back->liAOData[0].type, "DINOSAUR");
  EXPECT_EQ(back->liAOData[0].lv, 2);
  EXPECT_EQ(back->liAOData[0].posIndex, 3);
  EXPECT_EQ(back->liAOData[1].type, "CHARACTER");
  EXPECT_EQ(back->liAOData[1].lv, 5);
  EXPECT_EQ(back->liAOData[1].posIndex, 10);

  // Saving no allies is not the same as having no save: the key holds an empty list, and loading
  // gives a formation with no records.
  gc->SaveAllyData({});
  EXPECT_EQ(prefs().GetString("AllyData"), R"({"liAOData":[]})");
  back = gc->LoadAllyData();
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->liAOData.empty());
}

TEST_F(ProgressTest, NoSavedFormationReadsAsNothing) {
  GlobalConfig* gc = MakeGlobalConfig();
  EXPECT_FALSE(gc->LoadAllyData().has_value());
  prefs().SetString("AllyData", "");
  EXPECT_FALSE(gc->LoadAllyData().has_value());
}

TEST_F(ProgressTest, BrokenSavedFormationCountsAsNoneAndIsKept) {
  GlobalConfig* gc = MakeGlobalConfig();
  // The last three texts are valid JSON, so parsing alone does not refuse them; the top level must
  // be an object.
  for (const char* text : {"{\"liAOData\":[{\"type\":\"DINO", "not json", "[1,2]", "42", "null"}) {
    prefs().SetString("AllyData", text);
    // Clears the captured log so that the message found below belongs to this text and not to an
    // earlier one.
    eng::Log::TakeCaptured();
    EXPECT_FALSE(gc->LoadAllyData().has_value()) << text;
    EXPECT_TRUE(Logged("Saved formation")) << text;
    EXPECT_EQ(prefs().GetString("AllyData"), text);  // not erased by the read
  }
}

TEST_F(ProgressTest, FormationReadAcceptsAnyOrderAndKeepsOddRecords) {
  GlobalConfig* gc = MakeGlobalConfig();
  // Member order does not matter; a wrong-typed or absent field keeps its
  // default (the battle skips such records); other records survive.
  prefs().SetString("AllyData", R"({"liAOData":[
      {"posIndex":4,"lv":3,"type":"CHARACTER"},
      {"type":"DINOSAUR","lv":"3","posIndex":7},
      {"type":"DINOSAUR"},
      17,
      {"type":"DINOSAUR","lv":1e12,"posIndex":2.0}]})");
  auto data = gc->LoadAllyData();
  ASSERT_TRUE(data.has_value());
  // Even the bare 17 keeps its place, as a record made only of defaults, so later records do not
  // shift.
  ASSERT_EQ(data->liAOData.size(), 5u);
  EXPECT_EQ(data->liAOData[0].type, "CHARACTER");
  EXPECT_EQ(data->liAOData[0].lv, 3);
  EXPECT_EQ(data->liAOData[0].posIndex, 4);
  EXPECT_EQ(data->liAOData[1].lv, 0);
  EXPECT_EQ(data->liAOData[1].posIndex, 7);
  EXPECT_EQ(data->liAOData[2].lv, 0);
  // The default slot is -1 because 0 is a valid index and would pass for a real position.
  EXPECT_EQ(data->liAOData[2].posIndex, -1);
  EXPECT_EQ(data->liAOData[3].type, "");
  EXPECT_EQ(data->liAOData[4].lv, 0);  // out of int range
  // A number written as 2.0 is whole and is accepted, while 1e12 in the same record exceeds int
  // and leaves lv at 0.
  EXPECT_EQ(data->liAOData[4].posIndex, 2);
}

TEST_F(ProgressTest, FormationWithoutItsListIsEmpty) {
  GlobalConfig* gc = MakeGlobalConfig();
  // An object lacking the list is still a readable save, so the result is present but empty,
  // unlike the broken texts above.
  prefs().SetString("AllyData", R"({"other":1})");
  auto data = gc->LoadAllyData();
  ASSERT_TRUE(data.has_value());
  EXPECT_TRUE(data->liAOData.empty());
}

}  // namespace
