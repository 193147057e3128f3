// Readiness of the cloud client: usable when a remote-configuration endpoint
// is configured and meets the transport rules (cloud_endpoint.h).
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace platform {

struct DependencyStatus {
  bool available = false;
  bool configured = false;  // an endpoint is set (usable or not)
  std::string reason;       // why not, when not available
};

// Main thread: the check's answer, at once (for logs and tools).
DependencyStatus CheckCloudDependencies();
// Main thread: runs the check; `done` runs on the main thread at the next
// frame start at the earliest (dropped when `owner` is gone by then).
void CheckDependenciesAsync(eng::AliveToken owner, std::function<void(DependencyStatus)> done);

}  // namespace platform
