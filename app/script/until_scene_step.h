// {"until": "scene NAME", "timeout": s}: frames pass until the named scene
// runs. What it waits for (the settings fetch) runs in real time, so its
// limit (default 60 s, or the step's "timeout") counts wall-clock seconds;
// headless frames keep running meanwhile.
#pragma once
#include <string>

#include "app/script/scenario.h"

namespace app {

inline constexpr const char* kUntilScenePrefix = "scene ";
inline constexpr double kUntilSceneDefaultSeconds = 60;

// `value` is the step's text, "scene NAME".
StepParse ParseUntilScene(const std::string& value);

}  // namespace app
