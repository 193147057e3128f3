// Desktop permission stand-in: one fixed answer for every permission.
#include "platform/desktop/permissions_desktop.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace platform {
namespace {
// Serves one process-wide permission object from this slot: Get builds a granting default when it
// is empty, Install replaces it, and the answer fixed at construction holds whatever permission is
// named.
std::unique_ptr<Permissions>& Slot() {
  static std::unique_ptr<Permissions> service;
  return service;
}
}  // namespace

Permissions& Permissions::Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<DesktopPermissions>();
  return *s;
}

// Installing null makes the next Get build the default again.
void Permissions::Install(std::unique_ptr<Permissions> service) {
  Slot() = std::move(service);
}

bool DesktopPermissions::IsGranted(const std::string&) const {
  return granted_;
}

void DesktopPermissions::Request(const std::string& permission) {
  ENG_ASSERT_MAIN_THREAD();
  ++requests_;
  eng::LogInfo("permissions", "asked for {} ({})", permission, granted_ ? "granted" : "denied");
}

}  // namespace platform
