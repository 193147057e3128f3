// libFuzzer: the level-design document (built-in resource or the LvDesign
// remote setting). Any text parses to a document or to an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/progress/config_lv_design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto doc = ParseConfigLvDesign(std::string(reinterpret_cast<const char*>(data), size), error);
  if (doc) {
    // What the game reads of a document must also write back.
    nlohmann::json j = *doc;
    (void)j.dump();
  }
  return 0;
}
