// One HTTP(S) GET through the page's fetch (emscripten_fetch): the browser
// owns the connection and its certificates. The rules stay the desktop's: a
// hard deadline, a size cap checked while the bytes arrive, and no redirects;
// the browser follows those by itself, so an answer from any other URL than
// the one asked for is refused.
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstring>
#include <memory>

#include "platform/desktop/http_fetch.h"

namespace platform {

namespace {

// The URL the answer came from when it is not the one asked for (both in the
// browser's normal form), else "".
EM_JS(char*, fc_fetch_other_url, (unsigned id, const char* asked), {
  var xhr = Fetch.xhrs[id - 1];
  var url = xhr && xhr.responseURL ? xhr.responseURL : "";
  try {
    if (url == new URL(UTF8ToString(asked)).href) url = "";
  } catch (e) {
  }
  var n = lengthBytesUTF8(url) + 1;
  var p = _malloc(n);
  stringToUTF8(url, p, n);
  return p;
});

struct GetJob {
  std::string url;
  size_t maxBytes = 0;
  std::chrono::milliseconds timeout{0};
  double started = 0;  // ms, emscripten_get_now
  std::function<void(HttpFetchResult)> done;
  bool reported = false;
  void Report(HttpFetchResult r) {
    if (reported) return;
    reported = true;
    done(std::move(r));
  }
};

std::string OtherUrl(emscripten_fetch_t* fetch, const GetJob& job) {
  char* p = fc_fetch_other_url(fetch->id, job.url.c_str());
  std::string url = p ? p : "";
  free(p);
  return url;
}

// Ends the request and the job; the job was handed to the fetch as userData.
void Close(emscripten_fetch_t* fetch, HttpFetchResult r) {
  std::unique_ptr<GetJob> job(static_cast<GetJob*>(fetch->userData));
  fetch->userData = nullptr;
  emscripten_fetch_close(fetch);
  if (job) job->Report(std::move(r));
}

void OnSuccess(emscripten_fetch_t* fetch) {
  auto* job = static_cast<GetJob*>(fetch->userData);
  if (!job) return;
  HttpFetchResult r;
  const std::string from = OtherUrl(fetch, *job);
  if (!from.empty()) {
    r.reason = fmt::format("redirected to {}; redirects are not followed", from);
  } else if (fetch->status != 200) {
    r.outcome = HttpFetchResult::Outcome::HttpStatus;
    r.status = fetch->status;
    r.reason = fmt::format("HTTP status {}", fetch->status);
  } else if (fetch->numBytes > job->maxBytes) {
    r.outcome = HttpFetchResult::Outcome::TooLarge;
    r.status = fetch->status;
    r.reason = fmt::format("answer larger than {} bytes", job->maxBytes);
  } else {
    r.outcome = HttpFetchResult::Outcome::Ok;
    r.status = 200;
    r.body.assign(fetch->data, size_t(fetch->numBytes));
  }
  Close(fetch, std::move(r));
}

void OnError(emscripten_fetch_t* fetch) {
  auto* job = static_cast<GetJob*>(fetch->userData);
  if (!job) return;
  HttpFetchResult r;
  if (fetch->status != 0) {
    r.outcome = HttpFetchResult::Outcome::HttpStatus;
    r.status = fetch->status;
    r.reason = fmt::format("HTTP status {}", fetch->status);
  } else if (emscripten_get_now() - job->started >= double(job->timeout.count())) {
    r.outcome = HttpFetchResult::Outcome::TimedOut;
    r.reason = fmt::format("no answer within {} ms", job->timeout.count());
  } else {
    // The page is not told why (no server, refused by the browser's rules).
    r.reason = "request failed";
  }
  Close(fetch, std::move(r));
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto* job = static_cast<GetJob*>(fetch->userData);
  if (!job) return;
  // totalBytes is the announced length; dataOffset + numBytes what arrived.
  if (fetch->totalBytes > job->maxBytes || fetch->dataOffset + fetch->numBytes > job->maxBytes) {
    HttpFetchResult r;
    r.outcome = HttpFetchResult::Outcome::TooLarge;
    r.status = fetch->status;
    r.reason = fmt::format("answer larger than {} bytes", job->maxBytes);
    Close(fetch, std::move(r));
  }
}

}  // namespace

void StartHttpGet(const Endpoint& ep, std::chrono::milliseconds timeout, size_t maxBytes,
                  std::function<void(HttpFetchResult)> done) {
  auto job = std::make_unique<GetJob>();
  job->url = ep.url;
  job->maxBytes = maxBytes;
  job->timeout = timeout;
  job->done = std::move(done);
  job->started = emscripten_get_now();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  static const char* kHeaders[] = {"Accept", "application/json", nullptr};
  attr.requestHeaders = kHeaders;
  attr.userData = job.release();
  emscripten_fetch(&attr, ep.url.c_str());
}

}  // namespace platform
