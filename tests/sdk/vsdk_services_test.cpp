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

// The word class beyond ASCII, by Unicode general category: a sample of each
// class the rule keeps and of each it refuses, across blocks and planes.
TEST(ValidateEventName, FollowsTheUnicodeCategories) {
  struct Case {
    const char* category;
    const char* in;
    bool kept;
  };
  const Case cases[] = {
      {"Lo", "\u6f22\u5b57", true},   // CJK ideographs
      {"Lm", "\u02b0", true},         // modifier letter small h
      {"Lt", "\u01c5", true},         // lower-cased to U+01C6
      {"Mn", "e\u0301", true},        // combining acute
      {"Mn", "\u0a01", true},         // Gurmukhi adak bindi
      {"Mn", "\U0001e94a", true},     // Adlam nukta
      {"Nd", "\u0663", true},         // Arabic-Indic three
      {"Nd", "\U0001d7ce", true},     // mathematical bold zero
      {"Pc", "a\u203fb", true},       // undertie
      {"Mc", "\u0915\u0903", false},  // Devanagari visarga
      {"Mc", "\U00011000", false},    // Brahmi candrabindu
      {"Me", "a\u20dd", false},       // enclosing circle
      {"Nl", "\u2160", false},        // Roman numeral one
      {"Nl", "\U00010140", false},    // Greek acrophonic one quarter
      {"No", "x\u00b2", false},       // superscript two
      {"Pd", "a\u2010b", false},      // hyphen
      {"Sm", "a\u2212b", false},      // minus sign
      {"So", "\U0001f600", false},    // emoji
      {"Zs", "a\u3000b", false},      // ideographic space inside
  };
  for (const Case& c : cases) {
    const std::string out = VSDKServices::ValidateEventName(c.in);
    EXPECT_EQ(out != "invalid_name", c.kept) << c.category << " " << c.in;
  }
  // Trimmed by the Unicode white-space property, lower-cased by Unicode case.
  EXPECT_EQ(VSDKServices::ValidateEventName("\u3000\u00a0\u0130Stanbul\u2003"), "istanbul");
  EXPECT_EQ(VSDKServices::ValidateEventName("\u01c5"), "\u01c6");
}

TEST(ValidateEventName, WhiteSpaceMeansTheSpaceCharacter) {
  EXPECT_TRUE(VSDKServices::IsContainWhiteSpace("a b"));
  EXPECT_FALSE(VSDKServices::IsContainWhiteSpace("a\tb"));
  EXPECT_FALSE(VSDKServices::IsContainWhiteSpace(""));
}

}  // namespace
