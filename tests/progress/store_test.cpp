// The player store: first-start grants, coin and price arithmetic in single
// precision, damaged stored values, and the small records.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "game/progress/game_define.h"
#include "game/progress/util.h"
#include "progress_fixture.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(ProgressTest, FirstStartGrantsCoinsOnceAndUnlocksFirstCards) {
  MakeRemoteConfig();
  // Off before Start, so only Start reading the (absent) switch turns it on.
  MakeGlobalConfig()->isTurnOnSound = false;
  Frames(2);  // Start; the settings load ends and the first-start grant follows
  EXPECT_EQ(prefs().GetFloat("coin"), 500);
  EXPECT_EQ(prefs().GetInt("is_first_opened"), 1);
  EXPECT_EQ(prefs().GetInt("DinoUnlock0"), 1);
  EXPECT_EQ(prefs().GetInt("CharUnlock0"), 1);
  EXPECT_TRUE(Util::IsUnlock(CharacterType::DINOSAUR, 0));
  EXPECT_TRUE(Util::IsUnlock(CharacterType::CHARACTER, 0));
  EXPECT_FALSE(Util::IsUnlock(CharacterType::DINOSAUR, 1));
  EXPECT_TRUE(GlobalConfig::instance->isTurnOnSound);
  // Not settled until the consent prompt has been answered.
  EXPECT_FALSE(GlobalConfig::instance->isCacheIrcConsent);

  // A second start (a later launch) adds nothing; an answer stored on the
  // first start settles the consent step at once.
  GlobalConfig::instance->UpdateCoin(-120);
  prefs().SetInt("is_cache_irc_consent", 1);
  MakeGlobalConfig();
  Frames(1);
  EXPECT_EQ(prefs().GetFloat("coin"), 380);
  EXPECT_TRUE(GlobalConfig::instance->isCacheIrcConsent);
}

TEST_F(ProgressTest, FirstStartUsesTheStartCoinSetting) {
  MakeRemoteConfig()->StartCoin = 800;
  MakeGlobalConfig();
  Frames(2);
  EXPECT_EQ(prefs().GetFloat("coin"), 800);
}

TEST_F(ProgressTest, FirstStartCoinsWaitForTheSettingsLoad) {
  // A fresh install whose cache already holds the remote StartCoin (or whose
  // fetch brings it) gets that amount, not the built-in one.
  prefs().SetInt("rc_StartCoin", 800);
  RemoteConfig* rc = MakeRemoteConfig();
  MakeGlobalConfig();
  Frames(1);  // both start; the load has not ended yet
  EXPECT_FALSE(rc->IsLoaded());
  EXPECT_EQ(prefs().GetInt("is_first_opened"), 0);
  EXPECT_EQ(prefs().GetFloat("coin"), 0);
  Frames(1);
  EXPECT_TRUE(rc->IsLoaded());
  EXPECT_EQ(prefs().GetFloat("coin"), 800);
  EXPECT_EQ(prefs().GetInt("is_first_opened"), 1);
}

TEST_F(ProgressTest, StartReadsTheSoundSwitch) {
  prefs().SetInt("is_turn_on_sound", 0);
  GlobalConfig* gc = MakeGlobalConfig();
  Frames(1);
  EXPECT_FALSE(gc->isTurnOnSound);
  gc->TurnOnSound();
  EXPECT_TRUE(gc->isTurnOnSound);
  EXPECT_EQ(prefs().GetInt("is_turn_on_sound"), 1);
  gc->TurnOffSound();
  EXPECT_FALSE(gc->isTurnOnSound);
  EXPECT_EQ(prefs().GetInt("is_turn_on_sound"), 0);
}

TEST_F(ProgressTest, LastCreatedStoreIsRegistered) {
  GlobalConfig* a = MakeGlobalConfig();
  EXPECT_EQ(GlobalConfig::instance, a);
  GlobalConfig* b = MakeGlobalConfig();
  EXPECT_EQ(GlobalConfig::instance, b);
  eng::GameObject::Destroy(&b->gameObject());
  Frames(1);
  EXPECT_EQ(GlobalConfig::instance, nullptr);
}

struct CoinCase {
  float balance;
  float change;
  int clampCoin;
  float expected;
};

TEST_F(ProgressTest, UpdateCoinFloorsAndClamps) {
  const CoinCase cases[] = {
      {100, -160, 0, 0},                       // never negative
      {10, 0.9f, 0, 10},                       // floored
      {10, 5.5f, 0, 15},                       //
      {0, -1, 0, 0},                           //
      {9e16f, 5e16f, 1, 99999998430674944.f},  // capped at single-precision 10^17
      {9e16f, 5e16f, 0, std::floor(9e16f + 5e16f)},
      {1e17f, 1, 1, 99999998430674944.f},
      {20, kInf, 1, 99999998430674944.f},  // an infinite payout still lands on the cap
  };
  GlobalConfig* gc = MakeGlobalConfig();
  RemoteConfig* rc = MakeRemoteConfig();
  for (const auto& c : cases) {
    prefs().SetFloat("coin", c.balance);
    rc->ClampCoin = c.clampCoin;
    gc->UpdateCoin(c.change);
    EXPECT_EQ(gc->GetCoin(), c.expected)
        << c.balance << " + " << c.change << " clamp " << c.clampCoin;
  }
  EXPECT_EQ(99999998430674944.f, 1e17f);
}

TEST_F(ProgressTest, UpdateCoinRefusesResultsThatAreNoNumber) {
  GlobalConfig* gc = MakeGlobalConfig();
  MakeRemoteConfig()->ClampCoin = 0;
  prefs().SetFloat("coin", 250);
  gc->UpdateCoin(kNaN);
  EXPECT_EQ(prefs().GetFloat("coin"), 250);
  gc->UpdateCoin(kInf);  // no upper bound, but infinity is no balance
  EXPECT_EQ(prefs().GetFloat("coin"), 250);
  gc->UpdateCoin(-kInf);
  EXPECT_EQ(prefs().GetFloat("coin"), 0);
}

TEST_F(ProgressTest, DamagedStoredValuesReadAsSafeNumbers) {
  GlobalConfig* gc = MakeGlobalConfig();
  const struct {
    float stored;
    float coin;
    float price;
  } cases[] = {
      {kNaN, 0, 160},  {kInf, 1e17f, 160},
      {-kInf, 0, 160}, {-40, 0, -40},  // a negative price is what the unclamped setter stores
      {75, 75, 75},
  };
  for (const auto& c : cases) {
    prefs().SetFloat("coin", c.stored);
    prefs().SetFloat("dinoPrice", c.stored);
    prefs().SetFloat("charPrice", c.stored);
    EXPECT_EQ(gc->GetCoin(), c.coin) << c.stored;
    EXPECT_EQ(gc->GetDinoPrice(), c.price) << c.stored;
    EXPECT_EQ(gc->GetCharPrice(), c.price) << c.stored;
  }
  // Spending from a damaged balance starts from the safe reading.
  prefs().SetFloat("coin", kNaN);
  gc->UpdateCoin(30);
  EXPECT_EQ(prefs().GetFloat("coin"), 30);
}

struct PriceCase {
  float value;
  int clampCoin;
  int clampDinoPrice;
  float expected;
};

TEST_F(ProgressTest, PricesFloorAndClamp) {
  const PriceCase cases[] = {
      {176.9f, 0, 0, 176},
      {176.9f, 1, 1, 176},
      {3e16f, 1, 1, 24999999607668736.f},
      {3e16f, 1, 0, std::floor(3e16f)},
      {2e17f, 1, 0, 99999998430674944.f},
      {2e17f, 0, 0, std::floor(2e17f)},
      {-5, 1, 0, 0},
      {-5, 0, 0, -5},
  };
  GlobalConfig* gc = MakeGlobalConfig();
  RemoteConfig* rc = MakeRemoteConfig();
  for (const auto& c : cases) {
    rc->ClampCoin = c.clampCoin;
    rc->ClampDinoPrice = c.clampDinoPrice;
    gc->SetDinoPrice(c.value);
    gc->SetCharPrice(c.value);
    EXPECT_EQ(gc->GetDinoPrice(), c.expected) << c.value;
    EXPECT_EQ(gc->GetCharPrice(), c.expected) << c.value;
  }
  EXPECT_EQ(24999999607668736.f, 2.5e16f);
}

TEST_F(ProgressTest, PricesDefaultAndIgnoreValuesThatAreNoNumber) {
  GlobalConfig* gc = MakeGlobalConfig();
  EXPECT_EQ(gc->GetDinoPrice(), 160);
  EXPECT_EQ(gc->GetCharPrice(), 160);
  gc->SetDinoPrice(176);
  gc->SetDinoPrice(kNaN);
  gc->SetDinoPrice(kInf);  // unclamped: infinity is refused, not stored
  EXPECT_EQ(prefs().GetFloat("dinoPrice"), 176);
  EXPECT_EQ(gc->GetCharPrice(), 160);  // the two prices are separate keys
}

TEST_F(ProgressTest, LevelAndDailyGiftRecords) {
  GlobalConfig* gc = MakeGlobalConfig();
  EXPECT_EQ(gc->GetLv(), 0);
  gc->IncreaseLv();
  gc->IncreaseLv();
  EXPECT_EQ(gc->GetLv(), 2);
  EXPECT_EQ(prefs().GetInt("lv"), 2);

  EXPECT_EQ(GlobalConfig::GetDailyGiftNumber(), -1);
  EXPECT_EQ(GlobalConfig::GetDailyGiftDate(), "");
  GlobalConfig::SetDailyGiftNumber(3);
  GlobalConfig::SetDailyGiftDate("2026-12-22 23:05:00");
  EXPECT_EQ(prefs().GetInt(GameDefine::daily_gift_number), 3);
  EXPECT_EQ(prefs().GetString(GameDefine::daily_gift_date), "2026-12-22 23:05:00");
}

TEST_F(ProgressTest, LevelAndGiftNumberOutOfRangeReadClampedAndAreRepaired) {
  GlobalConfig* gc = MakeGlobalConfig();
  struct Case {
    const char* key;
    int stored, read;
  };
  const Case cases[] = {
      {"lv", INT_MAX, GlobalConfig::kMaxLv},
      {"lv", INT_MIN, 0},
      {"lv", -1, 0},
      {"daily_gift_number", INT_MAX, 6},
      {"daily_gift_number", 7, 6},
      {"daily_gift_number", INT_MIN, -1},
  };
  for (const Case& c : cases) {
    prefs().SetInt(c.key, c.stored);
    eng::Log::TakeCaptured();
    auto read = [&] {
      return std::string(c.key) == "lv" ? gc->GetLv() : GlobalConfig::GetDailyGiftNumber();
    };
    EXPECT_EQ(read(), c.read) << c.key << " " << c.stored;
    EXPECT_EQ(prefs().GetInt(c.key), c.read) << c.key << " " << c.stored;
    EXPECT_TRUE(Logged(std::string("Stored ") + c.key)) << c.key << " " << c.stored;
    EXPECT_EQ(read(), c.read);
    EXPECT_FALSE(Logged(c.key)) << "warned twice: " << c.key << " " << c.stored;
  }
  // The highest level stays the highest; what readers add to it still fits.
  prefs().SetInt("lv", GlobalConfig::kMaxLv);
  gc->IncreaseLv();
  EXPECT_EQ(gc->GetLv(), GlobalConfig::kMaxLv);
  EXPECT_TRUE(Logged("highest"));
  EXPECT_LT(static_cast<int64_t>(gc->GetLv()) + 1, INT_MAX);
}

TEST_F(ProgressTest, KnownKeysOfTheWrongTypeReadTheirDefaultWithOneWarning) {
  GlobalConfig* gc = MakeGlobalConfig();
  struct Case {
    const char* key;
    std::function<void()> store;
    std::function<double()> read;
    double expected;
  };
  const Case cases[] = {
      {"coin", [&] { prefs().SetInt("coin", 500); }, [&] { return gc->GetCoin(); }, 0},
      {"coin", [&] { prefs().SetString("coin", "lots"); }, [&] { return gc->GetCoin(); }, 0},
      {"lv", [&] { prefs().SetFloat("lv", 3.5f); }, [&] { return gc->GetLv(); }, 0},
      {"dinoPrice", [&] { prefs().SetInt("dinoPrice", 900); }, [&] { return gc->GetDinoPrice(); },
       160},
      {"daily_gift_number", [&] { prefs().SetString("daily_gift_number", "2"); },
       [&] { return GlobalConfig::GetDailyGiftNumber(); }, -1},
      {"AllyData", [&] { prefs().SetInt("AllyData", 1); },
       [&] { return gc->LoadAllyData() ? 1 : 0; }, 0},
  };
  for (const Case& c : cases) {
    c.store();
    eng::Log::TakeCaptured();
    EXPECT_EQ(c.read(), c.expected) << c.key;
    EXPECT_TRUE(Logged(std::string("'") + c.key + "' is stored as")) << c.key;
    EXPECT_EQ(c.read(), c.expected) << c.key;
    EXPECT_FALSE(Logged(c.key)) << "warned twice: " << c.key;
  }
  // Writing the key with its own type ends the warnings; a later damage warns again.
  gc->UpdateCoin(40);
  EXPECT_EQ(gc->GetCoin(), 40);
  prefs().SetInt("coin", 1);
  eng::Log::TakeCaptured();
  EXPECT_EQ(gc->GetCoin(), 0);
  EXPECT_TRUE(Logged("'coin' is stored as an int, not a float"));
}

TEST_F(ProgressTest, QuitFlushesTheStore) {
  const std::string path = ::testing::TempDir() + "progress_quit.db";
  std::remove(path.c_str());
  eng::Prefs::Install(std::make_unique<eng::Prefs>(path));
  GlobalConfig* gc = MakeGlobalConfig();
  gc->UpdateCoin(42);
  engine().Quit();
  // Another connection sees the value without a frame end.
  eng::Prefs other(path);
  EXPECT_EQ(other.GetFloat("coin"), 42);
}

}  // namespace
