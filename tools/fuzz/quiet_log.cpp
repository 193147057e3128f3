// Linked into every fuzzer: the log stays quiet, since at the fuzzer's rate
// the lines that bad inputs log would be most of the run's cost.
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  eng::Log::SetQuiet(true);
  return 0;
}
