// Desktop app-state notifier: a keep-alive object turns the engine's pause
// (window minimised or hidden, and back) into app-state changes.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "platform/app_state.h"

namespace platform {
namespace {

class AppStateFeed : public eng::Component {
 public:
  void OnApplicationPause(bool paused) override {
    AppStateNotifier::Get().Notify(paused ? AppState::Background : AppState::Foreground);
  }
};

eng::Ref<eng::GameObject>& Feed() {
  static eng::Ref<eng::GameObject> feed;
  return feed;
}

}  // namespace

const char* AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

AppStateNotifier& AppStateNotifier::Get() {
  static AppStateNotifier notifier;
  return notifier;
}

void AppStateNotifier::EnsureFeed() {
  // Without an engine there is nothing to hold the object; the subscription is still made, and the
  // next Subscribe tries again. A feed already held is kept, since a second one would report each
  // pause twice.
  if (!eng::Engine::exists() || Feed()) return;
  eng::GameObject* obj = eng::GameObject::Create("[AppStateFeed]");
  obj->AddComponent<AppStateFeed>();
  // The feed has to outlive the scene it was made in, or subscribers would hear of no pause after
  // the next scene load.
  eng::GameObject::DontDestroyOnLoad(obj);
  Feed() = eng::Ref<eng::GameObject>(obj);
}

// The feed is made here, on demand: with no subscriber there is nobody to tell. Keep the returned
// id, as Unsubscribe needs it.
int AppStateNotifier::Subscribe(Handler handler) {
  ENG_ASSERT_MAIN_THREAD();
  EnsureFeed();
  return event_.Subscribe(std::move(handler));
}

void AppStateNotifier::Unsubscribe(int id) {
  event_.Unsubscribe(id);
}

void AppStateNotifier::Notify(AppState state) {
  ENG_ASSERT_MAIN_THREAD();
  event_.Raise(state);
}

}  // namespace platform
