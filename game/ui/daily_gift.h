// DailyGift: the seven-day gift calendar. Its day arithmetic runs on the
// engine's local clock (the HUD's badge and countdown read it too); the
// popup shows the seven tiles and gives the gift of the day onto free ally
// slots, twice for a watched ad.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "game/progress/game_types.h"

class DailyGiftItem;

class DailyGift : public eng::Component {
 public:
  // Set on the template: the seven day tiles, day 1 first.
  std::vector<DailyGiftItem*> liItem;
  eng::GameObject* btnClaim = nullptr;
  eng::GameObject* btnClaimX2 = nullptr;
  // Set by Init: the gift index to claim (-1 or past the end: none).
  int giftId = -1;
  DailyGiftItem* activeItem = nullptr;

  // One unit of a gift.
  struct GiftUnit {
    CharacterType type;
    int lv;
  };
  // The units of gift `giftId` (any index outside 0..6: one level-1 dinosaur).
  static std::vector<GiftUnit> GiftOf(int giftId);

  // Day arithmetic ----------------------------------------------------------
  // `str` as a local date and time; `def` when empty or unreadable.
  static eng::LocalDateTime GetDateTimeByString(const std::string& str,
                                                const eng::LocalDateTime& def);
  // Whole local calendar days since the day of the last claim (0 when the
  // clock was set back); a missing date counts as a claim one day ago.
  static int GetTotalDay();
  // HUD badge and the popup: index of the gift claimable now, or -1.
  static int GetActiveDay();

  // Popup ---------------------------------------------------------------------
  // When the popup is created: Init, then Show.
  void Awake() override;
  // Tile looks, claim buttons and giftId.
  void Init();
  void Show();
  // Flies back into the HUD's gift button and destroys itself.
  void Hide();
  void OnClickClose();
  void OnClickClaim();
  // A rewarded ad; on the reward the gift is given twice.
  void OnClickClaimX2();
  // Gives every unit of gift `giftId` once, each on its own free slot.
  void SpawnGift();

 private:
  // The claim's common steps; `times` = how often the gift is given.
  void Claim(int times);
  eng::Routine Close();
  bool hiding_ = false;
  bool claimed_ = false;
};
