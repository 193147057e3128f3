// Object pool by pool name: one template factory per name with a size and a
// may-grow flag. Pooled objects wait inactive under a pool root object.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;

class ObjectPool {
 public:
  // One pool's figures: `size` as registered, `total` made so far (above
  // `size` only once a growing pool ran dry), `free` waiting, `inUse` lent.
  struct Stats {
    std::string name;
    int size = 0, total = 0, free = 0, inUse = 0;
  };

  // Makes an inactive object from the template; the pool parents and names it.
  using Factory = std::function<GameObject*()>;

  // Registers (or replaces) pool `name` and fills it with `size` objects.
  void Register(const std::string& name, Factory factory, int size, bool canGrow);
  bool Has(const std::string& name) const { return pools_.count(name) != 0; }
  // An active object placed at position/rotation, or nullptr (warned) when
  // the pool is unknown or exhausted and may not grow.
  GameObject* Get(const std::string& name, const glm::vec3& position = glm::vec3(0),
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  // Deactivates the object and makes it available again. Returns false (with
  // a log line) for a second return, an unknown object or another pool's name.
  bool Return(GameObject* obj);
  bool Return(const std::string& name, GameObject* obj);
  int available(const std::string& name) const;
  int inUse(const std::string& name) const;
  int size(const std::string& name) const;
  // Every pool's figures, sorted by name (state dumps, soak checks).
  std::vector<Stats> AllStats() const;
  // Drops a destroyed object from its pool.
  void Forget(const GameObject* obj);
  // Forgets every pool (their objects go with the scene).
  void Clear();

 private:
  struct Pool {
    Factory factory;
    bool canGrow = false;
    std::vector<GameObject*> free;
    int registered = 0;
    int total = 0;
  };
  struct Member {
    std::string pool;
    bool inUse = false;
  };
  GameObject* Make(const std::string& name, Pool& pool);
  GameObject* Root();

  std::unordered_map<std::string, Pool> pools_;
  std::unordered_map<const GameObject*, Member> members_;
  GameObject* root_ = nullptr;
};

}  // namespace eng
