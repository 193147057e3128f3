// DailyGift day arithmetic on the engine's local wall clock.
#include "ui/daily_gift.h"

#include "engine/core/engine.h"
#include "progress/global_config.h"

eng::LocalDateTime DailyGift::GetDateTimeByString(const std::string& str,
                                                  const eng::LocalDateTime& def) {
  eng::LocalDateTime t;
  if (str.empty() || !eng::LocalDateTime::Parse(str, t)) return def;
  return t;
}

int DailyGift::GetTotalDay() {
  const int64_t now = eng::Engine::current().wallClock().NowSeconds();
  constexpr int64_t kDay = 24 * 60 * 60;
  // With no stored date at 10:00, the default is 10:00 yesterday, cut to midnight below: 34 hours,
  // so 1 day and a gift to claim.
  eng::LocalDateTime last = GetDateTimeByString(GlobalConfig::GetDailyGiftDate(),
                                                eng::LocalDateTime::FromSeconds(now - kDay));
  if (last.ToSeconds() > now) return 0;
  // Counting from midnight makes days turn over by calendar: a claim at 23:50 checked at 00:10
  // gives 24 h 10 min, so 1, not 0.
  last.hour = last.minute = last.second = 0;
  return static_cast<int>((now - last.ToSeconds()) / kDay);
}

int DailyGift::GetActiveDay() {
  return GetTotalDay() >= 1 ? GlobalConfig::GetDailyGiftNumber() + 1 : -1;
}
