// Scene objects: GameObject, its Transform and its Components.
//
// World axes: +x right, +y up, +z forward (left-handed, like the editor
// engines our content is authored for). Rotations are quaternions; Euler
// helpers take degrees and apply z, then x, then y.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class Component;

// Euler angles in degrees (pitch x, yaw y, roll z) to a rotation.
glm::quat Euler(float x, float y, float z);
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q);  // degrees, each in [0, 360)
// Rotation whose forward (+z) looks along `forward` with `up` kept upward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays is true.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(i); }
  // Child by name, or "a/b/c" path; nullptr when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void SetLocalRotation(const glm::quat& q) { localRotation_ = q; }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
  void SetLocalEulerAngles(const glm::vec3& deg) { localRotation_ = Euler(deg); }
  glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 eulerAngles() const { return ToEuler(rotation()); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
};

// Shared "still alive" flag so weak references can tell a destroyed object.
using AliveToken = std::shared_ptr<bool>;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  const AliveToken& aliveToken() const { return alive_; }

  // Lifecycle hooks, called by the engine (see engine.h for the frame order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // The object's own Transform got another parent (Transform::SetParent).
  virtual void OnTransformParentChanged() {}
  // A named operation sent to the object (animation events use this). Return
  // true when this component handled it.
  virtual bool OnMessage(std::string_view /*name*/) { return false; }

  // Per-frame hooks; the engine schedules a component only for the ones its
  // type overrides, read off the type by GameObject::AddComponent.
  enum Hooks : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;
  GameObject* gameObject_ = nullptr;
  AliveToken alive_ = std::make_shared<bool>(true);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  unsigned hooks_ = 0;          // HooksOf<the concrete type>()
  int slot_[3] = {-1, -1, -1};  // indices in the engine's hook lists
  int startSlot_ = -1;
};

// The per-frame hooks T overrides. `&T::Update` names the class that last
// declared Update, so it is Component's own only when nothing between T and
// Component overrides it. Overrides must be public to be seen here.
template <class T>
constexpr unsigned HooksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  using Own = void (Component::*)();
  static_assert(std::is_invocable_r_v<void, decltype(&T::Update), T&> &&
                    std::is_invocable_r_v<void, decltype(&T::FixedUpdate), T&> &&
                    std::is_invocable_r_v<void, decltype(&T::LateUpdate), T&>,
                "an Update/FixedUpdate/LateUpdate with parameters hides the frame hook");
  return (std::is_same_v<decltype(&T::Update), Own> ? 0u : Component::kUpdate) |
         (std::is_same_v<decltype(&T::FixedUpdate), Own> ? 0u : Component::kFixedUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Own> ? 0u : Component::kLateUpdate);
}

class GameObject {
 public:
  // Created in the current scene of the current engine, active, at the origin.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Deferred: the object and its subtree go away at the end of the frame.
  static void Destroy(GameObject* obj);
  static void DontDestroyOnLoad(GameObject* obj);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool keepAlive() const { return keepAlive_; }
  bool isDestroyed() const { return destroyed_; }
  const AliveToken& aliveToken() const { return alive_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    raw->hooks_ = HooksOf<T>();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Calls OnMessage(name) on every enabled component; true when one handled it.
  bool SendMessage(std::string_view name);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  GameObject(Engine* engine, std::string name);
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);

  Engine* engine_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  AliveToken alive_ = std::make_shared<bool>(true);
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAlive_ = false;
  bool destroyed_ = false;
  int layer_ = 0;
  size_t objectIndex_ = 0;  // in the engine's object list, so destroying is O(1)
};

// Weak reference to a GameObject or Component: tests false once destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), alive_(p ? p->aliveToken() : nullptr) {}
  T* get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  AliveToken alive_;
};

}  // namespace eng
