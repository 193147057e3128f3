// RateUI: the rating prompt. Five stars send the player to the game's page
// in the app store; fewer only close it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

class RateUI : public eng::Component {
 public:
  // The rating prompt last created.
  static inline RateUI* instance = nullptr;

  // Set on the template: the five filled-star images, left to right.
  std::vector<eng::GameObject*> liStar;
  // Stars chosen so far; 0 until a star is pressed.
  int starSelect = 0;

  // When the prompt is created: registers and shows it.
  void Awake() override;
  void OnDestroy() override;
  // Star buttons, each with its number 1 to 5.
  void OnClickStar(int star);
  // Submit button: five stars open the store page; the prompt closes.
  void Submit();
  // Close button.
  void Close();
  void Show();
  void Hide();

  // The store's details page of this game: StoreLink(application identifier).
  static std::string GetAppUrl();
  // The store's details page with `appId` as `id`, percent-encoded so no
  // identifier can add a query key, a fragment or a path; empty for an empty id.
  static std::string StoreLink(const std::string& appId);

 private:
  bool hiding_ = false;
};
