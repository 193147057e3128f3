// GameDefine: every pool name, popup template name, preference key and the
// daily-gift date format the game uses, in one table.
#pragma once

struct GameDefine {
  // Object-pool names and prefixes (prefix + unit level in decimal).
  static constexpr const char* prefix_dino = "DinoLv";
  static constexpr const char* prefix_character = "CharacterLv";
  static constexpr const char* prefix_bullet = "BulletLv";
  static constexpr const char* drop_money = "DropMoney";
  static constexpr const char* merge_vfx = "merge_vfx";
  static constexpr const char* summon_vfx = "summon_vfx";
  static constexpr const char* hit_vfx = "HitEfx";
  // Preference-key prefixes of card unlocks (prefix + card index).
  static constexpr const char* prefix_dino_unlock = "DinoUnlock";
  static constexpr const char* prefix_char_unlock = "CharUnlock";
  // Popup templates: loaded from prefabPath + name.
  static constexpr const char* prefabPath = "Prefabs/";
  static constexpr const char* cardUI = "CardUI";
  static constexpr const char* newCardUI = "NewCardUI";
  static constexpr const char* settingUI = "SettingUI";
  static constexpr const char* rateUI = "rateUI";
  static constexpr const char* dailyGiftUI = "DailyGift";
  // Preference keys.
  static constexpr const char* ally_data = "AllyData";
  static constexpr const char* is_first_opened = "is_first_opened";
  static constexpr const char* tutorial_step = "tutorial_step";
  static constexpr const char* is_turn_on_sound = "is_turn_on_sound";
  static constexpr const char* is_show_rate = "is_show_rate";
  static constexpr const char* is_set_up_notification = "is_set_up_notification";
  static constexpr const char* is_show_request_data = "is_show_request_data";
  static constexpr const char* irc_consent = "irc_consent";
  static constexpr const char* is_cache_irc_consent = "is_cache_irc_consent";
  // Text form of the daily-gift date: local time, 24-hour clock.
  static constexpr const char* date_time_format = "yyyy-MM-dd HH:mm:ss";
  static constexpr const char* daily_gift_date = "daily_gift_date";
  static constexpr const char* daily_gift_number = "daily_gift_number";
  static constexpr const char* is_show_daily_gift = "is_show_daily_gift";
};
