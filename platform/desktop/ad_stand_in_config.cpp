// Parsing of the stand-in networks' settings.
#include "platform/desktop/ad_stand_in_config.h"

#include <fmt/format.h>

#include <cmath>

namespace platform {

namespace {

// Writes into `fill` as it goes, so a bad key met later leaves the earlier ones applied; the
// caller therefore passes its working copy. Formats not named keep their value: {"banner": false}
// turns off banners and nothing else.
bool ReadFill(const eng::Json& j, AdFill& fill, std::string& error) {
  if (!j.is_object()) {
    error = "\"fill\" must be an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool* slot = nullptr;
    if (it.key() == "rewarded") slot = &fill.rewarded;
    if (it.key() == "interstitial") slot = &fill.interstitial;
    if (it.key() == "banner") slot = &fill.banner;
    if (it.key() == "mrec") slot = &fill.mrec;
    if (it.key() == "app_open") slot = &fill.app_open;
    // No name matched. A misspelt format is refused here instead of being passed over, so a typing
    // slip cannot leave a format filling unnoticed.
    if (!slot) {
      error = fmt::format("unknown ad format \"{}\" in \"fill\"", it.key());
      return false;
    }
    if (!it.value().is_boolean()) {
      error = fmt::format("\"fill.{}\" must be true or false", it.key());
      return false;
    }
    *slot = it.value().get<bool>();
  }
  return true;
}

}  // namespace

bool ApplyAdStandInJson(const eng::Json& in, AdStandInConfig& config, std::string& error) {
  // The wrapper is opened just when "ads" is its sole key. {"ads": {...}, "revenue": 1} is read as
  // the settings themselves and refused, because "ads" is not a setting.
  const eng::Json& j = (in.is_object() && in.contains("ads") && in.size() == 1) ? in["ads"] : in;
  if (!j.is_object()) {
    error = "ads settings must be a JSON object";
    return false;
  }
  // All changes go to a copy, so any early return below leaves `config` as it was. The copy starts
  // from the current settings, so keys left out keep their values and repeated calls add up.
  AdStandInConfig next = config;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const eng::Json& v = it.value();
    if (key == "fill") {
      if (!ReadFill(v, next.fill, error)) return false;
    } else if (key == "load_seconds") {
      // The type is tested first because get<double> throws on a string or an object. Both ends
      // are allowed: 0 and 3600 pass, 3600.5 and -1 do not.
      if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
          v.get<double>() > 3600) {
        error = "\"load_seconds\" must be a number from 0 to 3600";
        return false;
      }
      next.loadSeconds = v.get<double>();
    } else if (key == "viewer") {
      // get<std::string> throws on a value of another type, so the type is tested before the text
      // is read.
      const std::string s = v.is_string() ? v.get<std::string>() : "";
      if (s == "watch") {
        next.viewer = AdViewer::Watch;
      } else if (s == "close_early") {
        next.viewer = AdViewer::CloseEarly;
      } else if (s == "auto") {
        next.viewer = AdViewer::Auto;
      } else if (s == "player") {
        next.viewer = AdViewer::Player;
      } else {
        error = "\"viewer\" must be \"watch\", \"close_early\", \"player\" or \"auto\"";
        return false;
      }
    } else if (key == "reward_timing") {
      const std::string s = v.is_string() ? v.get<std::string>() : "";
      if (s == "before_close") {
        next.rewardTiming = RewardTiming::BeforeClose;
      } else if (s == "with_close") {
        next.rewardTiming = RewardTiming::WithClose;
      } else if (s == "late") {
        next.rewardTiming = RewardTiming::Late;
      } else if (s == "after_grace") {
        next.rewardTiming = RewardTiming::AfterGrace;
      } else {
        error =
            "\"reward_timing\" must be \"before_close\", \"with_close\", \"late\" or "
            "\"after_grace\"";
        return false;
      }
    } else if (key == "revenue") {
      // Null and 0 differ: null empties the optional, so there is no revenue at all, while 0 is
      // stored as a revenue of zero. Leaving the key out keeps the earlier amount.
      if (v.is_null()) {
        next.revenue.reset();
      } else if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0) {
        next.revenue = v.get<double>();
      } else {
        error = "\"revenue\" must be a number of at least 0, or null";
        return false;
      }
    } else {
      error = fmt::format("unknown ads setting \"{}\"", key);
      return false;
    }
  }
  // Reached once every key has passed; the one place where the caller's settings change.
  config = next;
  return true;
}

bool ApplyAdStandInText(const std::string& text, AdStandInConfig& config, std::string& error) {
  auto parsed = eng::ParseJson(text);
  if (!parsed.ok()) {
    error = "not JSON: " + parsed.error();
    return false;
  }
  return ApplyAdStandInJson(parsed.value(), config, error);
}

// With just rewarded and banner filling, the text starts "fill rewarded,banner load"; with no
// format filling it starts "fill none load".
std::string Describe(const AdStandInConfig& c) {
  std::string fill;
  auto add = [&fill](bool on, const char* name) {
    if (!on) return;
    // The comma goes before a name, and only when one is already there, so the list neither starts
    // nor ends with one.
    if (!fill.empty()) fill += ",";
    fill += name;
  };
  add(c.fill.rewarded, "rewarded");
  add(c.fill.interstitial, "interstitial");
  add(c.fill.banner, "banner");
  add(c.fill.mrec, "mrec");
  add(c.fill.app_open, "app_open");
  const char* viewer = c.viewer == AdViewer::Watch        ? "watch"
                       : c.viewer == AdViewer::CloseEarly ? "close_early"
                       : c.viewer == AdViewer::Player     ? "player"
                                                          : "auto";
  return fmt::format("fill {} load {} s viewer {} revenue {}", fill.empty() ? "none" : fill,
                     c.loadSeconds, viewer, c.revenue ? fmt::format("{}", *c.revenue) : "none");
}

}  // namespace platform
