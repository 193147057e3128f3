// libFuzzer: the saved ally formation ("AllyData" in the player store). A
// formation that parses writes back to text that parses to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/progress/config_lv_design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto ally = ParseAllyData(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!ally) return 0;
  const std::string saved = AllyDataToJson(*ally);
  auto again = ParseAllyData(saved, error);
  if (!again || again->liAOData.size() != ally->liAOData.size()) std::abort();
  for (size_t i = 0; i < ally->liAOData.size(); ++i) {
    const BObjData &a = ally->liAOData[i], &b = again->liAOData[i];
    if (a.type != b.type || a.lv != b.lv || a.posIndex != b.posIndex) std::abort();
  }
  return 0;
}
