// HTTP(S) GET with a deadline, on cpp-httplib. The worker runs the request;
// a watchdog beside it answers "timed out" at the deadline and then shuts the
// socket so the worker ends too. Neither thread touches game state.
#include "platform/desktop/http_fetch.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

constexpr const char* kSystemCaBundle = "/etc/ssl/certs/ca-certificates.crt";

struct GetJob {
  std::unique_ptr<httplib::Client> client;
  std::string path;
  std::chrono::milliseconds timeout{0};
  size_t maxBytes = 0;
  std::function<void(HttpFetchResult)> done;
  std::atomic<bool> reported{false};
  std::mutex mutex;
  std::condition_variable cv;
  bool finished = false;

  void Report(HttpFetchResult r) {
    if (!reported.exchange(true)) done(std::move(r));
  }
};

std::string ErrorText(httplib::Error e) {
  switch (e) {
    case httplib::Error::Connection: return "could not connect";
    case httplib::Error::ConnectionTimeout: return "connection timed out";
    case httplib::Error::Read: return "connection lost while reading";
    case httplib::Error::Write: return "connection lost while sending";
    case httplib::Error::SSLConnection: return "TLS handshake failed";
    case httplib::Error::SSLLoadingCerts: return "trusted certificates could not be loaded";
    case httplib::Error::SSLServerVerification: return "server certificate not trusted";
    default: return httplib::to_string(e);
  }
}

void RunGet(const std::shared_ptr<GetJob>& job) {
  std::thread watchdog([job] {
    std::unique_lock lock(job->mutex);
    if (job->cv.wait_for(lock, job->timeout, [&] { return job->finished; })) return;
    lock.unlock();
    HttpFetchResult r;
    r.outcome = HttpFetchResult::Outcome::TimedOut;
    r.reason = fmt::format("no complete answer within {} ms", job->timeout.count());
    job->Report(std::move(r));
    job->client->stop();  // the worker's read returns; its own answer is dropped
  });

  int status = 0;
  bool tooLarge = false;
  std::string body;
  auto res = job->client->Get(
      job->path, httplib::Headers{{"Accept", "application/json"}, {"Accept-Encoding", "identity"}},
      [&](const httplib::Response& response) {
        status = response.status;
        if (status != 200) return false;  // the body is of no use
        if (response.has_header("Content-Length")) {
          const std::string len = response.get_header_value("Content-Length");
          if (len.size() > 18 || std::stoull("0" + len) > job->maxBytes) {
            tooLarge = true;
            return false;
          }
        }
        return true;
      },
      [&](const char* data, size_t n) {
        if (body.size() + n > job->maxBytes) {
          tooLarge = true;
          return false;
        }
        body.append(data, n);
        return true;
      });

  HttpFetchResult r;
  if (tooLarge) {
    r.outcome = HttpFetchResult::Outcome::TooLarge;
    r.status = status;
    r.reason = fmt::format("answer larger than {} bytes", job->maxBytes);
  } else if (status != 0 && status != 200) {
    r.outcome = HttpFetchResult::Outcome::HttpStatus;
    r.status = status;
    r.reason = fmt::format("HTTP status {}", status);
  } else if (!res) {
    r.outcome = HttpFetchResult::Outcome::Failed;
    r.reason = ErrorText(res.error());
  } else {
    r.outcome = HttpFetchResult::Outcome::Ok;
    r.status = status;
    r.body = std::move(body);
  }
  {
    std::lock_guard lock(job->mutex);
    job->finished = true;
  }
  job->cv.notify_all();
  watchdog.join();
  job->Report(std::move(r));
}

}  // namespace

void StartHttpGet(const Endpoint& ep, std::chrono::milliseconds timeout, size_t maxBytes,
                  std::function<void(HttpFetchResult)> done) {
  auto job = std::make_shared<GetJob>();
  job->path = ep.path;
  job->timeout = timeout;
  job->maxBytes = maxBytes;
  job->done = std::move(done);
  job->client = std::make_unique<httplib::Client>(ep.origin());
  auto& c = *job->client;
  // The watchdog owns the deadline; the socket's own limits sit just past it
  // so a slow server is reported as timed out, not as a broken connection.
  const auto socketLimit = timeout + std::chrono::seconds(1);
  c.set_connection_timeout(socketLimit);
  c.set_read_timeout(socketLimit);
  c.set_write_timeout(socketLimit);
  c.set_keep_alive(false);
  c.set_follow_location(false);
  c.set_decompress(false);
  if (ep.https) {
    c.enable_server_certificate_verification(true);
    std::error_code ec;
    if (std::filesystem::exists(kSystemCaBundle, ec)) c.set_ca_cert_path(kSystemCaBundle);
  }
  // Detached: the job owns all it needs, and a worker stuck in a name lookup
  // must not hold up the game or its shutdown; its late answer is dropped.
  std::thread([job] { RunGet(job); }).detach();
}

}  // namespace platform
