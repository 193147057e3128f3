// Placement names as they become part of event names.
#include "game/sdk/vsdk_services.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidateEventName, CleansOrRefusesPlacementNames) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", "not_specified"},
      {"home", "home"},
      {"  Main Menu ", "main_menu"},
      {"Shop  Offer", "shop__offer"},
      {"claim_x2", "claim_x2"},
      {"\tResult\n", "result"},        // white space trimmed at both ends
      {"daily-gift", "invalid_name"},  // punctuation other than "_"
      {"gift!", "invalid_name"},
      {"a\tb", "invalid_name"},  // only spaces are replaced
      {"Level3", "level3"},
      {"Über Shop", "über_shop"},    // letters of any script, lower-cased
      {"\xff\xfe", "invalid_name"},  // not UTF-8
      {"a_very_long_placement_name_that_is_never_shortened_at_all",
       "a_very_long_placement_name_that_is_never_shortened_at_all"},
  };
  for (const Case& c : cases) EXPECT_EQ(VSDKServices::ValidateEventName(c.in), c.out) << c.in;
}

TEST(ValidateEventName, WhiteSpaceMeansTheSpaceCharacter) {
  EXPECT_TRUE(VSDKServices::IsContainWhiteSpace("a b"));
  EXPECT_FALSE(VSDKServices::IsContainWhiteSpace("a\tb"));
  EXPECT_FALSE(VSDKServices::IsContainWhiteSpace(""));
}

}  // namespace
