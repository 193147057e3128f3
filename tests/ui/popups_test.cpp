// The rating prompt, the settings popup with the sound switch, and the
// data-consent prompt, on the real play scene and its templates.
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "game/progress/sound_manager.h"
#include "game/ui/rate_ui.h"
#include "game/ui/request_data_ui.h"
#include "game/ui/setting_ui.h"
#include "hud_fixture.h"

namespace {

// The helpers look at the running scene and the audio counters, so a test can press a popup's
// handler, let time pass and then ask what is left on screen and what was heard.
class PopupsTest : public HudTest {
 protected:
  template <class T>
  T* Find() {
    // An object already marked destroyed is passed over, so a popup that has closed reads as null
    // even if the search still lists it.
    for (T* c : engine().FindObjectsOfType<T>())
      if (!c->gameObject().isDestroyed()) return c;
    return nullptr;
  }
  static int Lit(const RateUI& r) {
    int n = 0;
    for (auto* s : r.liStar) n += Shown(s);
    return n;
  }
  static int Buttons() { return eng::Audio::playCount("button"); }
};

// Presses are replayed in order and the last one decides: 3 then 5 opens the store, 5 then 2 does
// not, and submitting with no star chosen does not either.
TEST_F(PopupsTest, StarsLightUpToTheChoiceAndOnlyFiveOpenTheStore) {
  struct Case {
    std::vector<int> presses;
    bool opensStore;
  } cases[] = {{{}, false}, {{3}, false}, {{4}, false}, {{3, 5}, true}, {{5, 2}, false}};
  for (const Case& c : cases) {
    Load({.lv = 0});
    eng::Application::OpenURL("");  // forget an earlier run's link
    ui->ShowRateUI();
    Frames(1);
    RateUI* rate = Find<RateUI>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(RateUI::instance, rate);
    EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_show_rate, 0), 1);
    ASSERT_EQ(rate->liStar.size(), 5u);
    EXPECT_EQ(Lit(*rate), 0);
    for (int star : c.presses) {
      rate->OnClickStar(star);
      // A lower second choice must also put stars out: after 5 then 2, two remain lit. The count
      // together with the loop below shows that exactly the first ones are lit.
      EXPECT_EQ(Lit(*rate), star);
      for (int i = 0; i < star; ++i) EXPECT_TRUE(Shown(rate->liStar[i]));
      EXPECT_EQ(rate->starSelect, star);
    }
    const int before = Buttons();
    rate->Submit();
    EXPECT_EQ(Buttons() - before, 2);  // the close and the submit
    EXPECT_EQ(eng::Application::lastOpenedURL() == RateUI::GetAppUrl(), c.opensStore);
    Seconds(0.5f);
    EXPECT_EQ(Find<RateUI>(), nullptr) << "the prompt closes in every case";
    // Ends this case so the next Load starts afresh. GoogleTest calls TearDown once more after the
    // body, so it must bear a second call.
    TearDown();
  }
}

// Reserved characters are percent-encoded, so an ampersand in the identifier becomes %26 and
// cannot begin a second query parameter. Text beyond ASCII is encoded byte by byte: the two UTF-8
// bytes C3 A9 give %C3%A9.
TEST_F(PopupsTest, StoreLinkKeepsTheIdentifierInsideItsQueryValue) {
  const std::string base = "https://play.google.com/store/apps/details?id=";
  struct Case {
    const char* id;
    const char* encoded;
  } cases[] = {
      {"com.fuseclash.game", "com.fuseclash.game"},
      {"a&id=evil.app", "a%26id%3Devil.app"},
      {"x#frag", "x%23frag"},
      {"../../x?y", "..%2F..%2Fx%3Fy"},
      {"sp ace+plus", "sp%20ace%2Bplus"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
  };
  for (const Case& c : cases) EXPECT_EQ(RateUI::StoreLink(c.id), base + c.encoded) << c.id;
  // An empty identifier gives no link at all, not the base address with an empty value.
  EXPECT_EQ(RateUI::StoreLink(""), "");
  EXPECT_EQ(RateUI::GetAppUrl(), base + eng::Application::identifier());
}

TEST_F(PopupsTest, SoundSwitchIsSilentGoingOffAndEverySoundFollowsIt) {
  Load({.lv = 1});
  ui->ShowSettingUI();
  Frames(1);
  SettingUI* settings = Find<SettingUI>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Shown(settings->soundOnState));
  EXPECT_FALSE(Shown(settings->soundOffState));

  int before = Buttons();
  settings->OnClickSwitchSound();
  EXPECT_FALSE(gc->isTurnOnSound);
  // The fallback is the opposite of the expected value, so a switch that stored nothing would fail
  // here.
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_turn_on_sound, 1), 0);
  EXPECT_FALSE(Shown(settings->soundOnState));
  EXPECT_TRUE(Shown(settings->soundOffState));
  EXPECT_EQ(Buttons(), before);

  // Off: the interface and the units are silent.
  const int total = eng::Audio::totalPlays();
  SoundManager* sm = SoundManager::instance;
  ASSERT_NE(sm, nullptr);
  sm->PlayButton();
  sm->PlayCoin();
  sm->PlayVictory();
  sm->PlayDefeat();
  ui->OnClickSpawnDinoCoin();  // the new unit's spawn sound
  Frames(2);
  EXPECT_EQ(eng::Audio::totalPlays(), total);

  settings->OnClickSwitchSound();
  EXPECT_TRUE(gc->isTurnOnSound);
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_turn_on_sound, 0), 1);
  EXPECT_TRUE(Shown(settings->soundOnState));
  // The count dates from before the first switch, so a rise of one also shows that PlayButton
  // added nothing while sound was off.
  EXPECT_EQ(Buttons(), before + 1);  // switching on is heard

  // The first entry spells out std::pair to fix the element type; the braced ones after it convert
  // to that type.
  for (auto [play, clip] : {std::pair{&SoundManager::PlayButton, "button"},
                            {&SoundManager::PlayCoin, "coin"},
                            {&SoundManager::PlayVictory, "victory"},
                            {&SoundManager::PlayDefeat, "defeat"}}) {
    const int n = eng::Audio::playCount(clip);
    (sm->*play)();
    EXPECT_EQ(eng::Audio::playCount(clip), n + 1) << clip;
  }
  settings->Close();
  Seconds(0.5f);
  EXPECT_EQ(Find<SettingUI>(), nullptr);
}

TEST_F(PopupsTest, ConsentAnswerIsStoredWhenThePromptHasScaledAway) {
  for (int answer : {1, 0}) {
    Load({.lv = 0, .consentAnswered = false});
    EXPECT_FALSE(gc->isCacheIrcConsent);
    RequestDataUI* prompt = Find<RequestDataUI>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_show_request_data, 0), 1);
    if (answer == 1)
      prompt->OnClickYes();
    else
      prompt->OnClickNo();
    prompt->OnClickYes();  // a second press while it closes changes nothing
    Seconds(0.15f);
    // At 0.15 s the prompt is still closing and no answer may be stored; by 0.45 s in all it must
    // be.
    EXPECT_FALSE(eng::Prefs::Get().HasKey(GameDefine::irc_consent)) << "recorded before the end";
    EXPECT_FALSE(gc->isCacheIrcConsent);
    Seconds(0.3f);
    // The fallback of -1 tells a missing answer from a stored 0. The round answering 0 is also the
    // one that would show a late Yes overwriting the first press.
    EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::irc_consent, -1), answer);
    EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_cache_irc_consent, 0), 1);
    EXPECT_TRUE(gc->isCacheIrcConsent);
    EXPECT_EQ(Find<RequestDataUI>(), nullptr);
    TearDown();
  }
  // Answered on an earlier start: no prompt, and the step is settled.
  Load({.lv = 0});
  EXPECT_EQ(Find<RequestDataUI>(), nullptr);
  EXPECT_TRUE(gc->isCacheIrcConsent);
}

}  // namespace
