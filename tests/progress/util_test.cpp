// Util: kind mappings, unlock flags, the damage-to-coins divisor and the
// number display.
#include "game/progress/util.h"

#include <limits>

#include "progress_fixture.h"

namespace {

// Feeds Util's static functions ordinary, boundary and malformed values and compares the exact
// results. Number and name conversions run without a fixture, while the unlock and price checks
// use ProgressTest for the preference store and the RemoteConfig. Price settings are changed in
// place between calls, so each expectation depends on the assignments just before it.
TEST(UtilConvertNumber, Table) {
  // Fractions round toward minus infinity, so -2.5 gives -3 and 999.9 gives 999. A suffix starts
  // at 10000 of the smaller unit: 9999 stays plain, 10000 becomes 10K, 9999999 is 9999K and 10^7
  // is 10M. The negative -1e9 gets no suffix.
  const struct {
    float number;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999.9f, "999"},
      {-2.5f, "-3"},
      {-0.0f, "0"},
      {9999, "9999"},
      {9999.99f, "9999"},
      {10000, "10K"},
      {12345, "12K"},
      {1234567, "1234K"},
      {9999999, "9999K"},
      {1e7f, "10M"},
      {12345678, "12M"},
      {9999999999.f, "10B"},  // rounds to 10^10 in single precision
      {25e9f, "25B"},
      {999999995904.f, "1000B"},  // 10^12 in single precision: still the B row, quotient rounds up
      {9999999827968.f, "10T"},   // 10^13 in single precision: the T row's lower bound
      {5e13f, "50T"},
      {1e17f, "100000T"},
      {-1e9f, "-1000000000"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::ConvertNumber(c.number), c.text) << c.number;
}

TEST(UtilKinds, ExactCaseSensitiveNames) {
  const struct {
    const char* type;
    const char* prefix;
    CharacterType kind;
  } cases[] = {
      {"DINOSAUR", "DinoLv", CharacterType::DINOSAUR},
      {"CHARACTER", "CharacterLv", CharacterType::CHARACTER},
      {"dinosaur", "CharacterLv", CharacterType::CHARACTER},
      {"DINOSAUR ", "CharacterLv", CharacterType::CHARACTER},
      {"", "CharacterLv", CharacterType::CHARACTER},
      {"DINO", "CharacterLv", CharacterType::CHARACTER},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::GetPrefixByType(c.type), c.prefix) << '"' << c.type << '"';
    EXPECT_EQ(Util::ConvertCharacterType(c.type), c.kind) << '"' << c.type << '"';
  }
}

TEST_F(ProgressTest, UnlockFlagsOnlyCountExactlyOne) {
  EXPECT_FALSE(Util::IsUnlock(CharacterType::DINOSAUR, 4));
  Util::SetUnlock(CharacterType::DINOSAUR, 4);
  EXPECT_TRUE(Util::IsUnlock(CharacterType::DINOSAUR, 4));
  EXPECT_EQ(prefs().GetInt("DinoUnlock4"), 1);
  EXPECT_FALSE(Util::IsUnlock(CharacterType::CHARACTER, 4));  // kinds are separate

  prefs().SetInt("CharUnlock7", 2);
  EXPECT_FALSE(Util::IsUnlock(CharacterType::CHARACTER, 7));
  prefs().SetString("CharUnlock8", "1");  // stored as another type
  EXPECT_FALSE(Util::IsUnlock(CharacterType::CHARACTER, 8));
  // Pins the key spelling too: with another prefix, both refusals above would pass without ever
  // reading the stored values.
  Util::SetUnlock(CharacterType::CHARACTER, 9);
  EXPECT_EQ(prefs().GetInt("CharUnlock9"), 1);
}

TEST_F(ProgressTest, AtkPriceGrowsWithLevelUpToItsLimit) {
  const struct {
    int lv;
    float price;
  } cases[] = {{-3, 100}, {0, 100}, {1, 100}, {2, 200}, {7, 700}, {20, 2000}, {35, 2000}};
  // Must run before MakeRemoteConfig to reach the fallback values, which match the defaults: 100
  // times the level held within 1 to 20, so level -3 costs 100 and level 35 costs 2000.
  for (const auto& c : cases)
    EXPECT_EQ(Util::GetAtkPrice(c.lv), c.price) << "no settings, lv " << c.lv;
  MakeRemoteConfig();
  for (const auto& c : cases)
    EXPECT_EQ(Util::GetAtkPrice(c.lv), c.price) << "defaults, lv " << c.lv;
  RemoteConfig::instance->atkPrice = 50;
  RemoteConfig::instance->lvLimitAtkPrice = 5;
  EXPECT_EQ(Util::GetAtkPrice(3), 150);
  EXPECT_EQ(Util::GetAtkPrice(9), 250);
}

TEST_F(ProgressTest, AtkPriceNeverGivesADivisorOfZero) {
  RemoteConfig* rc = MakeRemoteConfig();
  const struct {
    float atkPrice;
    int limit;
    int lv;
    float price;
  } cases[] = {
      {0, 20, 5, 500},
      {-10, 20, 5, 500},
      {std::numeric_limits<float>::quiet_NaN(), 20, 5, 500},
      {std::numeric_limits<float>::infinity(), 20, 5, 500},
      {100, 0, 5, 100},  // a level limit below 1 keeps the factor at 1
      {100, -4, 5, 100},
  };
  // A zero, negative or non-finite base price is replaced by 100, so level 5 still gives 500.
  for (const auto& c : cases) {
    rc->atkPrice = c.atkPrice;
    rc->lvLimitAtkPrice = c.limit;
    EXPECT_EQ(Util::GetAtkPrice(c.lv), c.price) << c.atkPrice << " limit " << c.limit;
  }
}

TEST_F(ProgressTest, BadAtkSettingsAreLoggedOnceNotOnEveryHit) {
  RemoteConfig* rc = MakeRemoteConfig();
  const float bad[] = {0, std::numeric_limits<float>::quiet_NaN()};
  for (float v : bad) {
    // Going from 0 to NaN is a new bad value and must be logged again. NaN never equals itself, so
    // a plain comparison with the last reported value would log it on every call.
    rc->atkPrice = v;
    eng::Log::TakeCaptured();
    Util::GetAtkPrice(3);
    EXPECT_TRUE(Logged("atkPrice")) << v;
    Util::GetAtkPrice(3);
    Util::GetAtkPrice(4);
    EXPECT_FALSE(Logged("atkPrice")) << v;
  }
  // The price is valid again, so only the limit can cause a message.
  rc->atkPrice = 100;
  rc->lvLimitAtkPrice = 0;
  eng::Log::TakeCaptured();
  Util::GetAtkPrice(3);
  EXPECT_TRUE(Logged("lvLimitAtkPrice"));
  Util::GetAtkPrice(3);
  EXPECT_FALSE(Logged("lvLimitAtkPrice"));
}

}  // namespace
