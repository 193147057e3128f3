// One HTTP(S) GET on worker threads with a hard deadline: the answer comes
// once, from whichever ends first, the request or the deadline. A server that
// never answers, or trickles its bytes, costs at most `timeout`; a body over
// `maxBytes` is refused as soon as it is seen to be too large.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/cloud_endpoint.h"

namespace platform {

struct HttpFetchResult {
  enum class Outcome { Ok, HttpStatus, TooLarge, TimedOut, Failed };
  Outcome outcome = Outcome::Failed;
  int status = 0;      // HTTP status when one was received
  std::string body;    // Ok only
  std::string reason;  // why it is not Ok, for logs and the fetch record
  bool ok() const { return outcome == Outcome::Ok; }
};

// Any thread: starts the GET of `ep`; `done` runs exactly once, on a worker
// thread, no later than about `timeout` from now. Redirects are not followed
// (they could lead off the checked endpoint). HTTPS checks the server's
// certificate and host name against the system's trusted authorities.
void StartHttpGet(const Endpoint& ep, std::chrono::milliseconds timeout, size_t maxBytes,
                  std::function<void(HttpFetchResult)> done);

}  // namespace platform
