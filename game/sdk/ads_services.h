// AdsServices: the adapter's events for the ads facade. One callback per
// slot; assigning replaces it; the adapter raises a slot only when it is set.
#pragma once
#include <functional>

struct AdsServices {
  static inline std::function<void()> OnInterstitialAdOpenEvent;
  static inline std::function<void()> OnInterstitialAdCloseEvent;
  static inline std::function<void()> OnInterstitialAdReadyEvent;
  static inline std::function<void()> OnRewardedAdOpenEvent;
  static inline std::function<void()> OnRewardedAdCloseEvent;
  static inline std::function<void()> OnRewardedAdReadyEvent;
  static inline std::function<void()> OnRewardedAdLoadFailedEvent;
  static inline std::function<void()> OnRewardedAdRewardedEvent;
  static inline std::function<void(bool)> OnRewardedAdAvailabilityChangedEvent;

  // Facade destruction and tests: empties every slot.
  static void Clear() {
    OnInterstitialAdOpenEvent = nullptr;
    OnInterstitialAdCloseEvent = nullptr;
    OnInterstitialAdReadyEvent = nullptr;
    OnRewardedAdOpenEvent = nullptr;
    OnRewardedAdCloseEvent = nullptr;
    OnRewardedAdReadyEvent = nullptr;
    OnRewardedAdLoadFailedEvent = nullptr;
    OnRewardedAdRewardedEvent = nullptr;
    OnRewardedAdAvailabilityChangedEvent = nullptr;
  }

  // The adapter: raises a slot when one is set.
  static void Raise(const std::function<void()>& slot) {
    if (slot) slot();
  }
};
