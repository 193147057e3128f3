// Cloud readiness check.
#include "platform/cloud_app.h"

#include <fmt/format.h>

#include "engine/core/main_thread.h"
#include "platform/cloud_endpoint.h"

namespace platform {

// Gives three outcomes: nothing configured, configured but refused by ParseEndpoint, or available
// with an empty reason.
DependencyStatus CheckCloudDependencies() {
  std::string source;
  const std::string url = ConfiguredRemoteConfigUrl(&source);
  if (url.empty())
    return {false, false,
            fmt::format("no remote-configuration endpoint configured (--remote-config URL, "
                        "or the file {} in the data directory)",
                        kEndpointFile)};
  std::string why;
  if (!ParseEndpoint(url, why))
    return {false, true,
            fmt::format("remote-configuration endpoint from {} is unusable: {}", source, why)};
  return {true, true, {}};
}

void CheckDependenciesAsync(eng::AliveToken owner, std::function<void(DependencyStatus)> done) {
  DependencyStatus status = CheckCloudDependencies();
  // The check has already run here, and its answer is copied into the posted call. An endpoint
  // changed before the next frame does not alter what `done` receives.
  eng::PostToMain(std::move(owner), [done = std::move(done), status] {
    if (done) done(status);
  });
}

}  // namespace platform
