// The "bot" script step: {"bot": {"levels": N, "ads": false}} lets the bot
// play from there until it has won N levels, so a script can set the clock
// and stored values first (crash tests, long sessions on a given day).
#include <fmt/format.h>

#include "app/bot/bot_player.h"
#include "app/script/scenario.h"

namespace app {
namespace {

constexpr long long kMostLevels = 100000;  // as --levels

const bool kBotStep = RegisterStep("bot", [](const eng::Json& v) -> StepParse {
  if (!v.is_object()) return std::string("expected {\"levels\": N}");
  BotOptions o;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() == "levels") {
      if (!it.value().is_number_integer() || it.value().get<long long>() < 1 ||
          it.value().get<long long>() > kMostLevels)
        return fmt::format("\"levels\" must be a whole number from 1 to {}", kMostLevels);
      o.levels = static_cast<int>(it.value().get<long long>());
    } else if (it.key() == "ads") {
      if (!it.value().is_boolean()) return std::string("\"ads\" must be true or false");
      o.watchAds = it.value().get<bool>();
    } else {
      return fmt::format("unknown key '{}'", it.key());
    }
  }
  return MakeBotStep(std::move(o));
});

}  // namespace
}  // namespace app
