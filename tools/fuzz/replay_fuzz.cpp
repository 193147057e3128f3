// libFuzzer: replay and report files (--replay). Any text gives a file the
// player can read in full, or an error naming the line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/replay/remote_settings_replay.h"
#include "app/replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  app::ReplayFile file;
  std::string error;
  if (app::ParseReplay(in, file, error)) {
    // What the player reads of the frames before the first one plays.
    app::ReplayRemoteConfig remote(file.frames);
    (void)remote.Keys();
  }
  return 0;
}
