// App-state notifier: tells subscribers when the app goes to the background
// and comes back. Handlers run on the main thread. On desktop the window's
// minimise and hide events feed it (through the engine's pause); a phone
// build feeds it from the system's lifecycle, posting to the main thread.
#pragma once
#include <functional>

#include "engine/core/event.h"

namespace platform {

enum class AppState { Background = 0, Foreground = 1 };
// "Background" / "Foreground".
const char* AppStateName(AppState state);

class AppStateNotifier {
 public:
  using Handler = std::function<void(AppState)>;

  static AppStateNotifier& Get();
  // Main thread. Returns an id for Unsubscribe. Makes sure the current
  // engine's pause feeds the notifier.
  int Subscribe(Handler handler);
  void Unsubscribe(int id);
  // Feeding side, main thread: raises `state` to every subscriber.
  void Notify(AppState state);
  size_t subscribers() const { return event_.count(); }

 private:
  void EnsureFeed();
  eng::Event<AppState> event_;
};

}  // namespace platform
