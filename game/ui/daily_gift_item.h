// DailyGiftItem: one day tile of the gift calendar and its four looks.
#pragma once
#include "engine/core/object.h"

class DailyGiftItem : public eng::Component {
 public:
  // Set on the tile.
  eng::GameObject* bgDisable = nullptr;
  eng::GameObject* bgActive = nullptr;
  eng::GameObject* bgClaimed = nullptr;
  eng::GameObject* tick = nullptr;
  eng::GameObject* textDay = nullptr;
  eng::GameObject* textToday = nullptr;

  // Every look first hides all six parts.
  void ResetUI();
  // A day still ahead.
  void Disable();
  // The day that can be claimed now.
  void Active();
  // A day claimed earlier.
  void ClaimedUI();
  // The day just claimed in this popup.
  void ChangeToClaimUI();
};
