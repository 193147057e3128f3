// Must not compile: a channel is a lower-case word, checked where it is
// written, so an old free-text prefix cannot pass for one.
#include "engine/core/log.h"

void Quit() {
  eng::LogInfo("Script:", "quit");
}
