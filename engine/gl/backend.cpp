// Window backend placeholder until the SDL/GL renderer lands: no window opens.
#include "engine/gl/backend.h"

namespace eng::gl {

bool Start(const WindowOptions&, std::string& error) {
  error = "the window backend is not built in yet";
  return false;
}
bool PumpEvents() { return false; }
void Present() {}
bool SaveScreenshot(const std::string&, std::string& error) {
  error = "no window";
  return false;
}
void Shutdown() {}

}  // namespace eng::gl
