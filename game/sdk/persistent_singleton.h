// PersistentSingleton<T>: a component that exists once and survives scene
// loads. Instance() finds or makes it, so callers never see none.
#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/object.h"

template <class T>
class PersistentSingleton : public eng::Component {
 public:
  // Game code, main thread: the one instance. When none is registered it
  // takes the first T in the loaded scenes, else makes one on a new object.
  static T* Instance() {
    if (!_instance) _instance = eng::Engine::current().FindObjectOfType<T>(true);
    if (!_instance) {
      auto* obj = eng::GameObject::Create("[PersistentSingleton-" + ClassName() + "]");
      _instance = obj->template AddComponent<T>();
    }
    return _instance.get();
  }
  // Tests and tools: the registered instance, or nullptr; never creates one.
  static T* Existing() { return _instance.get(); }

  // The creation hook: registration. A derived class that overrides it calls
  // this after its own set-up.
  void Awake() override {
    if (!eng::Engine::exists()) return;
    if (!_instance) {
      _instance = static_cast<T*>(this);
      eng::GameObject::DontDestroyOnLoad(&gameObject());
      _enabled = true;
    } else if (_instance.get() != this) {
      eng::GameObject::Destroy(&gameObject());
    }
  }

 protected:
  static std::string ClassName() { return T::kClassName; }
  bool _enabled = false;

 private:
  static inline eng::Ref<T> _instance;
};
