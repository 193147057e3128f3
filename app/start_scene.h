// The scene a run starts in when --scene is not given.
#pragma once

namespace app {

inline constexpr const char* kDefaultScene = "Loading";

}  // namespace app
