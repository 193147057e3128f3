// Game time and the local wall clock.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

struct TimeState {
  double time = 0;          // game seconds since start (scaled)
  double unscaledTime = 0;  // real frame seconds since start
  float deltaTime = 0;      // this frame's scaled duration; the fixed step inside FixedUpdate
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // caps fixed-step catch-up per frame
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedTime = 0;  // game time of the last fixed step
};

// Local date and time, broken down.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // Years 1..9999: what "yyyy" can write, and far inside int64 seconds.
  static constexpr int kMinYear = 1, kMaxYear = 9999;
  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;
  static bool Parse(const std::string& text, LocalDateTime& out);
  // Seconds since 1970-01-01 00:00:00 of the same naive local calendar.
  int64_t ToSeconds() const;
  static LocalDateTime FromSeconds(int64_t seconds);
  int DayOfWeek() const;  // 0 = Sunday
};

// The local wall clock. By default the system's; once set (tests, scenarios)
// it runs on from the set value with the frames' real durations. It never
// leaves the years LocalDateTime can write: an advance past them stops at
// the edge with a warning.
class WallClock {
 public:
  static constexpr int64_t kMinSeconds = -62135596800;  // 0001-01-01 00:00:00
  static constexpr int64_t kMaxSeconds = 253402300799;  // 9999-12-31 23:59:59

  LocalDateTime Now() const { return LocalDateTime::FromSeconds(NowSeconds()); }
  int64_t NowSeconds() const;
  void Set(const LocalDateTime& t);
  // Scenario steps and tests: moves the clock; a non-finite step is refused.
  void Advance(double seconds);
  void Tick(double realSeconds);  // called by the engine every frame
  bool injected() const { return injected_; }

 private:
  bool injected_ = false;
  double injectedSeconds_ = 0;
  double offset_ = 0;  // advances applied to the system clock
  static int64_t SystemSeconds();
};

// The system's local time as "YYYYMMDD-HHMMSS", for the names of files kept
// aside (reports, a damaged store); never the injected clock.
std::string FileTimestamp();

}  // namespace eng
