// libFuzzer: scenario scripts (--script). Any text gives a script or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::ScriptParse parsed =
      app::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
  (void)parsed.ok();
  return 0;
}
