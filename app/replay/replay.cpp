/*
 * Reads a recording of JSON lines and drives the engine with it. ParseReplay checks the shape of
 * each line before keeping it, and BeginFrame relies on that: it reads fields without testing
 * their types again. RestoreSnapshot puts the start state in place once, then each call of
 * BeginFrame loads one frame's input and state into the engine and returns the duration to step
 * by. Pause state and screen size carry over from frame to frame until a line names a new value.
 */
#include "app/replay/replay.h"

#include <fstream>

#include "app/dump/settings_json.h"
#include "app/replay/remote_settings_replay.h"
#include "app/replay/replay_check.h"
#include "app/replay/session_record.h"
#include "app/script/ads_steps.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "platform/desktop/ad_stand_in_config.h"

namespace app {

bool ParseReplay(std::istream& in, ReplayFile& out, std::string& error) {
  std::string line;
  if (!std::getline(in, line)) {
    error = "the file is empty";
    return false;
  }
  auto header = eng::ParseJson(line);
  if (!header.ok() || !header.value().is_object() || !header.value().contains("fuseclashReplay")) {
    error = "not a replay file (its first line is no replay header)";
    return false;
  }
  // The format is compared before the other fields, so a file of another format is reported as
  // such and not by a field it lacks.
  if (header.value()["fuseclashReplay"] != kReplayFormat) {
    error = fmt::format("replay format {} is not the {} this build reads",
                        eng::DumpJson(header.value()["fuseclashReplay"]), kReplayFormat);
    return false;
  }
  if (std::string fault = HeaderFault(header.value()); !fault.empty()) {
    error = fmt::format("line 1: {}", fault);
    return false;
  }
  // A later failure leaves this header and the frames read so far in `out`, so its content counts
  // only when the result is true.
  out.header = std::move(header.value());
  int64_t lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    // Looking ahead tells a cut last line from a broken one in the middle, which is an error. With
    // a header and three frames, the third cut short, lineNo is 4 and two frames are played.
    const bool last = in.peek() == std::char_traits<char>::eof();
    auto frame = eng::ParseJson(line);
    if (!frame.ok() && last) {
      // What a crash mid-write leaves.
      eng::LogWarning("replay", "line {} is cut short; playing the {} complete frame(s) before it",
                      lineNo, out.frames.size());
      break;
    }
    // Valid JSON of the wrong shape is refused even on the last line.
    const std::string fault = frame.ok() ? FrameFault(frame.value()) : "it is not JSON";
    if (!fault.empty()) {
      error = fmt::format("line {} is not a frame: {}", lineNo, fault);
      return false;
    }
    out.frames.push_back(std::move(frame.value()));
  }
  return true;
}

bool LoadReplay(const std::string& path, ReplayFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  return ParseReplay(in, out, error);
}

ReplayPlayer::ReplayPlayer(ReplayFile file) : file_(std::move(file)) {
  const eng::Json& h = file_.header;
  if (h.contains("screen") && h["screen"].is_array() && h["screen"].size() == 2 &&
      h["screen"][0].is_number_integer() && h["screen"][1].is_number_integer()) {
    screenWidth_ = h["screen"][0].get<int>();
    screenHeight_ = h["screen"][1].get<int>();
  }
}
ReplayPlayer::~ReplayPlayer() = default;

std::unique_ptr<ReplayRemoteConfig> ReplayPlayer::MakeRemoteConfig() {
  auto client = std::make_unique<ReplayRemoteConfig>(file_.frames);
  remote_ = client.get();
  return client;
}

void ReplayPlayer::RestoreSnapshot() {
  const eng::Json& h = file_.header;
  auto& prefs = eng::Prefs::Get();
  // Cleared first, so no preference from before the replay remains beside the recorded ones.
  prefs.DeleteAll();
  if (h.contains("prefs") && h["prefs"].is_array()) {
    for (const auto& p : h["prefs"]) {
      if (!p.is_object() || !p.contains("key") || !p["key"].is_string() || !p.contains("value")) {
        eng::LogWarning("replay", "a preference entry is malformed; skipped");
        continue;
      }
      const std::string key = p["key"];
      const eng::Json& v = p["value"];
      const std::string type = p.value("type", std::string());
      // Type and value must agree: "float" accepts a whole number such as 2, while "int" with 2.5
      // is skipped.
      if (type == "int" && v.is_number_integer())
        prefs.SetInt(key, v.get<int>());
      else if (type == "float" && v.is_number())
        prefs.SetFloat(key, v.get<float>());
      else if (type == "string" && v.is_string())
        prefs.SetString(key, RestoreSecret(key, v.get<std::string>()));
      else
        eng::LogWarning("replay", "preference '{}' has a bad type or value; skipped", key);
    }
  }
  prefs.Flush();
  if (h.contains("clock") && h["clock"].is_number_integer())
    eng::Engine::current().wallClock().Set(
        eng::LocalDateTime::FromSeconds(h["clock"].get<int64_t>()));
}

double ReplayPlayer::BeginFrame(int64_t index) {
  // The index is not checked here; HasFrame has to be true for it.
  const eng::Json& f = file_.frames[static_cast<size_t>(index)];
  auto& engine = eng::Engine::current();
  // The recorded app state wins over a replay window's own focus changes.
  if (f.contains("pause")) paused_ = f["pause"].get<bool>();
  if (engine.paused() != paused_) engine.Pause(paused_);
  // A window's own pointer events are not part of the replay.
  eng::Input::DropPending();
  if (f.contains("in"))
    for (const auto& e : f["in"]) {
      const glm::vec2 pos{e[1].get<float>(), e[2].get<float>()};
      const std::string kind = e[0];
      if (kind == "d")
        eng::Input::FeedDown(pos);
      else if (kind == "u")
        eng::Input::FeedUp(pos);
      else
        eng::Input::FeedMove(pos);
    }
  // The recorded screen wins over a replay window's own size.
  if (f.contains("screen")) {
    screenWidth_ = f["screen"][0].get<int>();
    screenHeight_ = f["screen"][1].get<int>();
    if (resize_) resize_(screenWidth_, screenHeight_);
  }
  // Compared on each frame, not just when the recording names a size, so a change made by the
  // window in between is undone.
  if (screenWidth_ > 0 && (eng::Application::screenWidth() != screenWidth_ ||
                           eng::Application::screenHeight() != screenHeight_))
    eng::Application::SetScreen(screenWidth_, screenHeight_);
  if (remote_) remote_->BeginFrame(f);
  if (f.contains(kAdsNote))
    for (const auto& ads : f[kAdsNote]) PostAdsSettings(ads);
  const double dt = f["dt"].get<double>();
  if (f.contains("clock")) {
    // Step ticks the clock by the frame's duration first; half a second on
    // top keeps the whole second the frame saw clear of rounding.
    auto& clock = engine.wallClock();
    clock.Set(eng::LocalDateTime::FromSeconds(f["clock"].get<int64_t>()));
    // With clock 1000 and dt 2 the clock is set to 998.5; the step adds 2 and the frame reads
    // 1000.5, still second 1000.
    clock.Advance(0.5 - static_cast<double>(static_cast<float>(dt)));
  }
  return dt;
}

}  // namespace app
