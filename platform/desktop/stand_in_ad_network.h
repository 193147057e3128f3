// Desktop stand-in of the second ad network (see stand_in_ads.h): banner
// views, app-open ads and the consent service. Callbacks run on the
// stand-ins' worker thread.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_network_sdk.h"
#include "platform/desktop/stand_in_ads.h"

namespace platform {

class StandInBannerView;
class StandInAppOpenAd;

class StandInAdNetwork : public AdNetworkSdk {
 public:
  explicit StandInAdNetwork(StandInAds& ads) : ads_(ads) {}
  ~StandInAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  AdSize AnchoredAdaptiveBannerSize(int widthDp) const override;
  int CollapsibleOpenedHeightDp(AdSize size) const override;
  int ScreenWidthDp() const override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size,
                                               AdPosition position) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size, int x,
                                               int y) override;
  void LoadAppOpenAd(const std::string& adUnit, const AdRequest& request,
                     AppOpenAdLoadCallback done) override;
  void RequestConsentInfoUpdate(FormErrorCallback done) override;
  void LoadAndShowConsentFormIfRequired(FormErrorCallback done) override;
  bool CanRequestAds() const override { return consentUpdated_; }

  // Views and ads call these.
  StandInAds& ads() { return ads_; }
  void Register(StandInBannerView* view) { views_.push_back(view); }
  void Unregister(StandInBannerView* view);
  const std::vector<StandInBannerView*>& views() const { return views_; }
  bool appOpenReady() const;
  // Whether the last app-open request asked for personalised ads (none: no request yet).
  std::optional<bool> appOpenPersonalised() const { return appOpenPersonalised_; }

  // Time an app-open ad stays on screen before the viewer may go on.
  static constexpr double kAppOpenSeconds = 3;
  // A collapsible banner folds back after this long unless collapsed by hand.
  static constexpr double kCollapsibleOpenSeconds = 3;

 private:
  eng::Routine CLoadAppOpen(std::string adUnit, AppOpenAdLoadCallback done);

  StandInAds& ads_;
  std::vector<StandInBannerView*> views_;
  std::weak_ptr<StandInAppOpenAd> lastAppOpen_;
  std::optional<bool> appOpenPersonalised_;
  bool started_ = false;
  bool consentUpdated_ = false;
};

class StandInBannerView : public BannerView {
 public:
  StandInBannerView(StandInAdNetwork& network, std::string adUnit, AdSize size, AdPosition position,
                    int x, int y);
  ~StandInBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  void SetPosition(AdPosition position) override { position_ = position; }
  void SetPosition(int x, int y) override;
  int OpenedHeightDp() const override;
  std::optional<std::string> GetResponseInfo() const override { return responseInfo_; }

  bool loaded() const { return loaded_ && !destroyed_; }
  bool visible() const { return loaded() && shown_; }
  bool collapsible() const { return collapsible_; }
  // Whether the last request asked for personalised ads (none: no request yet).
  std::optional<bool> personalised() const { return personalised_; }
  bool expanded() const;
  void Collapse() { expandedUntil_ = 0; }
  // The viewer tapped the shown ad: the clicked event, from the worker.
  void Click();
  AdSize size() const { return size_; }
  // Top-left corner in density-independent units.
  float x() const;
  float y() const;

 private:
  eng::Routine CLoad(uint64_t serial, std::shared_ptr<bool> alive);
  void CountImpression();

  // False once the view is gone, for routines that outlive it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  StandInAdNetwork& network_;
  std::string adUnit_;
  AdSize size_;
  AdPosition position_;
  int x_, y_;
  bool loading_ = false, loaded_ = false, shown_ = true, destroyed_ = false;
  bool impression_ = false, collapsible_ = false;
  double expandedUntil_ = 0;
  uint64_t serial_ = 0;
  std::optional<std::string> responseInfo_;
  std::optional<bool> personalised_;
};

class StandInAppOpenAd : public AppOpenAd {
 public:
  StandInAppOpenAd(StandInAdNetwork& network, std::string responseInfo);
  bool CanShowAd() const override;
  void Show() override;
  void Destroy() override { destroyed_ = true; }
  std::optional<std::string> GetResponseInfo() const override { return responseInfo_; }

 private:
  StandInAdNetwork& network_;
  std::string responseInfo_;
  double loadedAt_;
  bool shown_ = false, destroyed_ = false;
};

}  // namespace platform
