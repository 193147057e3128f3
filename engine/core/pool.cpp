/*
 * Lends out reusable objects and takes them back, so a Get need not build one each time. Each
 * pool's free list holds its waiting objects, while members_ maps an object to its pool and
 * whether it is lent; the two must change together. Make builds an object and records it, Get
 * takes one off the free list or makes one if the pool may grow, and Return puts it back under the
 * shared root. A pooled object destroyed elsewhere must be passed to Forget, or its stale pointer
 * stays recorded.
 */
#include "engine/core/pool.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

GameObject* ObjectPool::Root() {
  if (!root_) {
    root_ = GameObject::Create("[Pool]");
  }
  return root_;
}

GameObject* ObjectPool::Make(const std::string& name, Pool& pool) {
  GameObject* obj = pool.factory ? pool.factory() : nullptr;
  if (!obj) {
    LogError("pool", "pool '{}': template made no object", name);
    return nullptr;
  }
  // The new object is recorded as inactive and not lent; the caller decides whether it joins the
  // free list or goes straight out.
  obj->SetActive(false);
  obj->transform().SetParent(&Root()->transform(), false);
  members_[obj] = Member{name, false};
  ++pool.total;
  return obj;
}

void ObjectPool::Register(const std::string& name, Factory factory, int size, bool canGrow) {
  if (pools_.count(name))
    LogWarning("pool", "pool '{}' registered again; replacing its template", name);
  Pool& p = pools_[name];
  p.factory = std::move(factory);
  p.canGrow = canGrow;
  p.registered = std::max(size, 0);
  p.free.reserve(static_cast<size_t>(std::max(size, 0)) * 2);
  for (int i = 0; i < size; ++i)
    if (GameObject* o = Make(name, p)) p.free.push_back(o);
}

GameObject* ObjectPool::Get(const std::string& name, const glm::vec3& position,
                            const glm::quat& rotation) {
  auto it = pools_.find(name);
  if (it == pools_.end()) {
    LogWarning("pool", "pool '{}' does not exist", name);
    return nullptr;
  }
  Pool& p = it->second;
  GameObject* obj = nullptr;
  if (!p.free.empty()) {
    obj = p.free.back();
    p.free.pop_back();
  } else if (p.canGrow) {
    obj = Make(name, p);
  } else {
    LogWarning("pool", "pool '{}' is exhausted ({} in use)", name, p.total);
    return nullptr;
  }
  if (!obj) return nullptr;
  members_[obj].inUse = true;
  // Placed while still inactive, so it is already at its new position when it becomes active.
  obj->transform().SetPositionAndRotation(position, rotation);
  obj->SetActive(true);
  return obj;
}

bool ObjectPool::Return(GameObject* obj) {
  if (!obj) return false;
  auto m = members_.find(obj);
  if (m == members_.end()) {
    LogError("pool", "'{}' does not belong to any pool", obj->name());
    return false;
  }
  return Return(m->second.pool, obj);
}

bool ObjectPool::Return(const std::string& name, GameObject* obj) {
  if (!obj) return false;
  auto m = members_.find(obj);
  if (m == members_.end()) {
    LogError("pool", "pool '{}': '{}' does not belong to any pool", name, obj->name());
    return false;
  }
  if (m->second.pool != name) {
    LogError("pool", "pool '{}': '{}' belongs to pool '{}'", name, obj->name(), m->second.pool);
    return false;
  }
  if (!m->second.inUse) {
    LogWarning("pool", "pool '{}': '{}' was already returned", name, obj->name());
    return false;
  }
  // Cleared before deactivation, so a second Return made from within SetActive would be refused
  // instead of listing the object twice.
  m->second.inUse = false;
  obj->SetActive(false);
  if (obj->transform().parent() != &Root()->transform())
    obj->transform().SetParent(&Root()->transform(), false);
  // The pool exists: members_ entries come only from Make, and only Clear removes pools, emptying
  // members_ as well.
  pools_[name].free.push_back(obj);
  return true;
}

int ObjectPool::available(const std::string& name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? 0 : static_cast<int>(it->second.free.size());
}

int ObjectPool::size(const std::string& name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? 0 : it->second.total;
}

int ObjectPool::inUse(const std::string& name) const {
  return size(name) - available(name);
}

std::vector<ObjectPool::Stats> ObjectPool::AllStats() const {
  std::vector<Stats> out;
  out.reserve(pools_.size());
  for (const auto& [name, p] : pools_) {
    const int free = static_cast<int>(p.free.size());
    out.push_back({name, p.registered, p.total, free, p.total - free});
  }
  std::sort(out.begin(), out.end(), [](const Stats& a, const Stats& b) { return a.name < b.name; });
  return out;
}

void ObjectPool::Forget(const GameObject* obj) {
  // Losing the root drops every pool, so a Get finds none until Register runs again.
  if (obj == root_) {
    Clear();
    return;
  }
  auto m = members_.find(obj);
  if (m == members_.end()) return;
  auto p = pools_.find(m->second.pool);
  if (p != pools_.end()) {
    std::erase(p->second.free, obj);
    // A lent object is not in the free list, so the erase finds nothing and the lower total alone
    // brings inUse down.
    --p->second.total;
  }
  members_.erase(m);
}

void ObjectPool::Clear() {
  pools_.clear();
  members_.clear();
  root_ = nullptr;
}

}  // namespace eng
