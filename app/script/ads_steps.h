// The scripts' "ads" step as a replay needs it again.
#pragma once
#include "engine/json/json.h"

namespace app {

// Frame-line key of the stand-in ad settings a step applied.
inline constexpr const char* kAdsNote = "ads";

// Main thread: applies the "ads" settings `v` (validated) over the stand-in
// networks' at the next task phase.
void PostAdsSettings(const eng::Json& v);

}  // namespace app
