// DailyGift: the seven-day gift calendar. For now only its day arithmetic,
// which the HUD's badge and countdown read; the popup comes with the
// daily-gift screen.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"

class DailyGift : public eng::Component {
 public:
  // `str` as a local date and time; `def` when empty or unreadable.
  static eng::LocalDateTime GetDateTimeByString(const std::string& str,
                                                const eng::LocalDateTime& def);
  // Whole local calendar days since the day of the last claim (0 when the
  // clock was set back); a missing date counts as a claim one day ago.
  static int GetTotalDay();
  // HUD badge: index of the gift claimable now, or -1.
  static int GetActiveDay();
};
