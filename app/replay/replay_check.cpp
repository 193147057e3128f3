/*
 * Checks the shape of a replay's header line and frame lines and returns the first fault found as
 * text, or an empty string. Small predicates test one value's type and range, Optional applies
 * them to a field that may be absent, and required fields are tested for presence first. The
 * player reads many fields without testing them again, so a field it newly relies on needs its
 * check here.
 */
#include "app/replay/replay_check.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "app/replay/remote_settings_replay.h"
#include "app/script/ads_steps.h"
#include "engine/core/time.h"
#include "platform/desktop/ad_stand_in_config.h"

namespace app {
namespace {

// Larger than any screen, small enough for an int.
constexpr int64_t kMaxScreenSide = 100000;
// Longer than any stall a session records; a frame's float time stays finite.
constexpr double kMaxFrameSeconds = 1e6;

std::string Field(const std::string& name, const char* must) {
  return fmt::format("field '{}' {}", name, must);
}

// A whole number of seconds the wall clock can show.
bool IsClock(const eng::Json& v) {
  // The unsigned branch compares as uint64: 18446744073709551615 read as int64 would be -1 and
  // could pass for an early time. Negative numbers take the line below.
  if (v.is_number_unsigned())  // may lie past int64
    return v.get<uint64_t>() <= static_cast<uint64_t>(eng::WallClock::kMaxSeconds);
  return v.is_number_integer() && v.get<int64_t>() >= eng::WallClock::kMinSeconds &&
         v.get<int64_t>() <= eng::WallClock::kMaxSeconds;
}

// A number a float holds (screen positions, dpi, the safe area).
bool IsFloat(const eng::Json& v) {
  return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

bool IsScreen(const eng::Json& v) {
  if (!v.is_array() || v.size() != 2) return false;
  // The upper bound lets the player read each side as an int. [1920, 1080] passes; [0, 1080] and
  // [1920.5, 1080] do not. An unsigned value past int64 turns negative in the conversion and fails
  // the lower bound.
  for (const eng::Json& side : v)
    if (!side.is_number_integer() || side.get<int64_t>() < 1 ||
        side.get<int64_t>() > kMaxScreenSide)
      return false;
  return true;
}

// `key` of object `o` is absent or passes `ok`.
template <class Ok>
bool Optional(const eng::Json& o, const char* key, Ok ok) {
  // Absent is not the same as null: a key that is present with null goes through `ok`, so "pause":
  // null is a fault. `o` must be an object, since on other values find gives end and the check
  // passes.
  auto it = o.find(key);
  return it == o.end() || ok(*it);
}

bool IsString(const eng::Json& v) {
  return v.is_string();
}
bool IsBool(const eng::Json& v) {
  return v.is_boolean();
}

// A fetch's status as the remote-settings notes hold it.
bool IsFetchInfo(const eng::Json& v) {
  return v.is_object() && Optional(v, "status", IsString) && Optional(v, "reason", IsString);
}

std::string RemoteNotesFault(const eng::Json& notes) {
  const std::string name = kRemoteNotes;
  if (!notes.is_array()) return Field(name, "must be an array");
  for (const eng::Json& note : notes) {
    if (!note.is_object()) return Field(name, "must hold objects");
    if (!Optional(note, "fetch", IsFetchInfo) || !Optional(note, "answer", IsFetchInfo))
      return Field(name + ".fetch/answer", "must be {\"status\": text, \"reason\": text}");
    // The pairs inside are left unchecked because the replay client skips the malformed ones.
    if (!Optional(note, "activate", [](const eng::Json& v) { return v.is_array(); }))
      return Field(name + ".activate", "must be an array");
    // The load check reads `frame` with value(), which throws on text, so the type is settled
    // here.
    const bool loadedOk = Optional(note, "loaded", [](const eng::Json& v) {
      return v.is_object() &&
             Optional(v, "frame", [](const eng::Json& f) { return f.is_number_integer(); }) &&
             Optional(v, "source", IsString) &&
             Optional(v, "settings", [](const eng::Json& s) { return s.is_object(); });
    });
    if (!loadedOk)
      return Field(name + ".loaded",
                   "must be {\"frame\": whole number, \"source\": text, \"settings\": object}");
  }
  return {};
}

}  // namespace

std::string HeaderFault(const eng::Json& h) {
  if (!h.is_object()) return "the header is not an object";
  if (!Optional(h, "version", IsString)) return Field("version", "must be text");
  // The parser stores whole numbers from 0 up as unsigned, so -1, 5.0 and text all fail this test.
  if (!h.contains("seed") || !h["seed"].is_number_unsigned())
    return Field("seed", "must be a whole number >= 0");
  if (!h.contains("scene") || !h["scene"].is_string()) return Field("scene", "must be text");
  if (!Optional(h, "headless", IsBool)) return Field("headless", "must be true or false");
  if (!Optional(h, "permissionsGranted", IsBool))
    return Field("permissionsGranted", "must be true or false");
  if (!Optional(h, "ads", IsString)) return Field("ads", "must be text");
  if (!Optional(h, "remoteConfigUrl", IsString)) return Field("remoteConfigUrl", "must be text");
  if (!Optional(h, "clock", IsClock))
    return Field("clock", "must be a whole number of seconds within years 1 to 9999");
  if (!h.contains("screen") || !IsScreen(h["screen"]))
    return Field("screen", "must be [width, height], whole numbers from 1 to 100000");
  if (!h.contains("dpi") || !IsFloat(h["dpi"]) || h["dpi"].get<double>() <= 0)
    return Field("dpi", "must be a number above 0");
  if (!h.contains("safeArea")) return Field("safeArea", "is missing (null for the whole screen)");
  const eng::Json& safe = h["safeArea"];
  if (!safe.is_null()) {
    // A wrong size makes `ok` false before the loop, which then never indexes past the array.
    bool ok = safe.is_array() && safe.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) ok = IsFloat(safe[i]);
    if (!ok) return Field("safeArea", "must be null or [x, y, width, height]");
  }
  if (!Optional(h, "prefs", [](const eng::Json& v) { return v.is_array(); }))
    return Field("prefs", "must be an array");
  // Just `type` is checked. RestoreSnapshot skips other malformed entries with a warning, but it
  // reads `type` with value(), which would throw on a number.
  if (h.contains("prefs"))
    for (const eng::Json& p : h["prefs"])
      if (p.is_object() && !Optional(p, "type", IsString))
        return Field("prefs.type", "must be text");
  if (!Optional(h, "report", [](const eng::Json& v) {
        return v.is_object() && Optional(v, "reason", IsString) && Optional(v, "channel", IsString);
      }))
    return Field("report", "must be {\"reason\": text, \"channel\": text}");
  return {};
}

std::string FrameFault(const eng::Json& f) {
  if (!f.is_object()) return "the line is not an object";
  if (!f.contains("dt") || !f["dt"].is_number() || f["dt"].get<double>() < 0 ||
      f["dt"].get<double>() > kMaxFrameSeconds)
    return Field("dt", "must be a number of seconds from 0 to 1000000");
  // Type only: the player goes by a frame's place in the file, not by this number, so a report may
  // start at a later frame.
  if (!Optional(f, "f", [](const eng::Json& v) { return v.is_number_integer(); }))
    return Field("f", "must be a whole number");
  if (!Optional(f, "clock", IsClock))
    return Field("clock", "must be a whole number of seconds within years 1 to 9999");
  if (f.contains("in")) {
    if (!f["in"].is_array()) return Field("in", "must be an array");
    // The size is tested before the elements are indexed. The kind may be any text, and BeginFrame
    // takes an unknown one as a move.
    for (const auto& e : f["in"])
      if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !IsFloat(e[1]) || !IsFloat(e[2]))
        return Field("in", "must hold [kind, x, y] events");
  }
  if (!Optional(f, "pause", IsBool)) return Field("pause", "must be true or false");
  if (!Optional(f, "screen", IsScreen))
    return Field("screen", "must be [width, height], whole numbers from 1 to 100000");
  if (f.contains(kRemoteNotes))
    if (std::string fault = RemoteNotesFault(f[kRemoteNotes]); !fault.empty()) return fault;
  if (f.contains(kAdsNote)) {
    if (!f[kAdsNote].is_array()) return Field(kAdsNote, "must be an array");
    // Scratch target: the entries are applied to it only to learn whether they are accepted, and
    // it is dropped on return.
    platform::AdStandInConfig check;
    std::string why;
    for (const auto& ads : f[kAdsNote])
      if (!platform::ApplyAdStandInJson(ads, check, why))
        return fmt::format("field '{}': {}", kAdsNote, why);
  }
  return {};
}

}  // namespace app
