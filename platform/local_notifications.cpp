// The notification record as every backend's schedule and the state dump hold it.
#include "platform/local_notifications.h"

#include <nlohmann/json.hpp>

namespace platform {

void to_json(nlohmann::json& j, const ScheduledNotification& n) {
  j = {{"title", n.title},         {"text", n.text},           {"fireAt", n.fireAt.ToString()},
       {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"data", n.data}};
}

}  // namespace platform
