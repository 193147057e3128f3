// Desktop remote-configuration client: one fetch at a time, continuations on
// the main thread.
#include "platform/desktop/http_remote_config.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "platform/cloud_endpoint.h"

namespace platform {

namespace {
std::unique_ptr<RemoteConfigClient>& Slot() {
  static std::unique_ptr<RemoteConfigClient> client;
  return client;
}
}  // namespace

// The desktop backend's default client fetches over HTTP.
RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
  auto& s = Slot();
  // Built only when no client is installed. After Install with a null pointer, the next call makes
  // a new HttpRemoteConfig.
  if (!s) s = std::make_unique<HttpRemoteConfig>();
  return *s;
}

void RemoteConfigClient::Install(std::unique_ptr<RemoteConfigClient> client) {
  Slot() = std::move(client);
}

HttpRemoteConfig::HttpRemoteConfig() = default;

// Work still under way holds its own copy of the alive_ token, so the flag outlives this object
// and can show that `this` is gone.
HttpRemoteConfig::~HttpRemoteConfig() {
  *alive_ = false;
}

void HttpRemoteConfig::SetConfigSettings(ConfigSettings s, eng::AliveToken owner,
                                         std::function<void()> then) {
  ENG_ASSERT_MAIN_THREAD();
  settings_ = s;
  if (then) eng::PostToMain(std::move(owner), std::move(then));
}

void HttpRemoteConfig::Fetch(eng::AliveToken owner, std::function<void()> then) {
  ENG_ASSERT_MAIN_THREAD();
  // Queued before the test below, so a call made during a fetch is answered by the same Finish and
  // starts no second request.
  waiters_.push_back({std::move(owner), std::move(then)});
  if (fetching_) return;  // answered together with the fetch under way

  const auto now = std::chrono::steady_clock::now();
  // With a minimum of 60000 ms and a success 45 s ago, no request is sent and the waiters get
  // Success. lastSuccess_ does not move, so the interval still counts from the last real fetch;
  // before the first success there is no limit.
  if (lastSuccess_ &&
      now - *lastSuccess_ < std::chrono::milliseconds(settings_.minimumFetchIntervalMs)) {
    eng::LogInfo("remote-config", "fetched {} s ago; keeping that template",
                 std::chrono::duration_cast<std::chrono::seconds>(now - *lastSuccess_).count());
    // Set although no request runs: calls made before the posted Finish then join the waiters
    // instead of posting another Finish.
    fetching_ = true;
    eng::PostToMain(alive_, [this] { Finish(LastFetchStatus::Success, {}); });
    return;
  }

  std::string source, why;
  const std::string url = ConfiguredRemoteConfigUrl(&source);
  auto ep = url.empty() ? std::nullopt : ParseEndpoint(url, why);
  fetching_ = true;
  // Both failures go through a posted Finish, like a real answer, so waiters are called from one
  // place whatever the cause.
  if (!ep) {
    std::string reason = url.empty() ? "no endpoint configured" : "endpoint unusable: " + why;
    eng::PostToMain(alive_, [this, reason] { Finish(LastFetchStatus::Failure, reason); });
    return;
  }
  lastFetch_ = {LastFetchStatus::Pending, {}};
  eng::LogInfo("remote-config", "fetching {} (timeout {} ms)", ep->display(),
               settings_.fetchTimeoutMs);
  // The token is captured by value because this callback runs on a worker and may come after the
  // client is destroyed; reading alive_ through `this` there would touch freed memory.
  StartHttpGet(*ep, std::chrono::milliseconds(settings_.fetchTimeoutMs), kMaxTemplateBytes,
               [alive = alive_, this](HttpFetchResult r) {
                 // Worker thread: a large template takes long to parse, so it
                 // is parsed here; then handed over, touching nothing else.
                 Parsed parsed;
                 if (r.ok()) parsed.tmpl = ParseConfigTemplate(r.body, parsed.why);
                 eng::PostToMain(alive, [this, r = std::move(r), p = std::move(parsed)]() mutable {
                   OnFetched(std::move(r), std::move(p));
                 });
               });
}

// lastSuccess_ moves only once a template has parsed. A failed request or bad template thus does
// not start the minimum interval, and leaves an earlier fetched_ in place.
void HttpRemoteConfig::OnFetched(HttpFetchResult result, Parsed parsed) {
  if (!result.ok()) {
    Finish(LastFetchStatus::Failure, result.reason);
    return;
  }
  if (!parsed.tmpl) {
    Finish(LastFetchStatus::Failure, "bad template: " + parsed.why);
    return;
  }
  eng::LogInfo("remote-config", "fetched a template of {} keys", parsed.tmpl->values.size());
  // Held apart until Activate, so the getters go on reading active_. A further fetch before that
  // replaces it.
  fetched_ = std::move(*parsed.tmpl);
  lastSuccess_ = std::chrono::steady_clock::now();
  Finish(LastFetchStatus::Success, {});
}

void HttpRemoteConfig::Finish(LastFetchStatus status, std::string reason) {
  if (status != LastFetchStatus::Success)
    eng::LogWarning("remote-config", "fetch failed: {}", reason);
  lastFetch_ = {status, std::move(reason)};
  fetching_ = false;
  // The state is settled and the list moved out before anyone is called. A `then` that calls Fetch
  // again can start a new fetch, and its entry goes into waiters_, not into the vector being
  // looped over.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  // A waiter with a null owner token, or whose owner is gone, is dropped without a call.
  for (auto& w : waiters)
    if (w.owner && *w.owner && w.then) w.then();
}

void HttpRemoteConfig::Activate(eng::AliveToken owner, std::function<void(bool)> then) {
  ENG_ASSERT_MAIN_THREAD();
  bool changed = false;
  if (fetched_) {
    // Compared before the move, which empties fetched_'s values. `changed` stays false when
    // nothing was fetched since the last Activate, or when the new values equal the active ones.
    changed = fetched_->values != active_.values;
    active_ = std::move(*fetched_);
    fetched_.reset();
  }
  if (then) eng::PostToMain(std::move(owner), [then = std::move(then), changed] { then(changed); });
}

std::vector<std::string> HttpRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(active_.values.size());
  for (auto& [k, v] : active_.values) keys.push_back(k);
  return keys;
}

std::optional<std::string> HttpRemoteConfig::GetString(const std::string& key) const {
  // The parse kept the last entry of a key, as in a JSON object read twice.
  if (const std::string* v = active_.Find(key)) return *v;
  return std::nullopt;
}

}  // namespace platform
