/*
 * Keeps scene objects, component callbacks and module systems in step, frame by frame. Enabling a
 * component puts it in per-hook lists and a start queue; Step drains these in a fixed order, and
 * no hook runs before that component's Start. Callbacks may enable, disable, add or remove things
 * while a list is being walked, so removal only blanks or marks an entry, and the list is tidied
 * once the outermost walk ends. Destroy likewise marks at once but frees near the end of the
 * frame, through DestroyNow, which teardown and scene loads also use.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "engine/core/internal/task_queue.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace eng {

namespace {
// Atomic so a stray read from a worker is not a data race; only the main
// thread changes it.
std::atomic<Engine*> g_current = nullptr;
// Live engines, oldest first: the current one is the newest still alive,
// whatever order they go in (a fixture replacing its engine).
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
}  // namespace

Engine::Engine() : tasks_(std::make_unique<TaskQueue>()) {
  LiveEngines().push_back(this);
  g_current = this;
  detail::SetMainQueue(tasks_.get());
  // Room is reserved up front so ordinary growth does not reallocate in the middle of a frame.
  for (auto& l : hookLists_) l.reserve(1024);
  startQueue_.reserve(256);
}

Engine::~Engine() {
  // Posts from workers go to the next live engine, or nowhere, from here on.
  {
    // Works on a copy: this engine stays in the live list until its objects are gone, and only the
    // target for posted tasks changes early.
    std::vector<Engine*> others = LiveEngines();
    std::erase(others, this);
    detail::SetMainQueue(others.empty() ? nullptr : others.back()->tasks_.get());
  }
  g_current = this;  // objects' OnDestroy may reach the engine
  destroyQueue_.clear();
  while (!roots_.empty()) DestroyNow(roots_.back());
  routines_.StopEverything();
  tweens_.Clear();
  // Services go in reverse order of creation, so one that fetched another while being constructed
  // is destroyed before the one it fetched. Objects are already gone by now, so their OnDestroy
  // could still use every service.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  systems_.clear();
  addedSystems_.clear();
  std::erase(LiveEngines(), this);
  // Falls back to the newest engine left. If a newer one was current before this destructor
  // borrowed g_current, it becomes current again.
  g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::current() {
  ENG_ASSERT_MAIN_THREAD();
  Engine* e = g_current.load();
  assert(e && "no engine");
  return *e;
}

bool Engine::exists() {
  return g_current != nullptr;
}

// Objects --------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* raw = obj.get();
  // The object remembers its slot in objects_, so DestroyNow can remove it without a search.
  // roots_ and children_ only point at objects; objects_ owns them.
  raw->objectIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  // Mark the subtree so later Destroy calls on children are no-ops.
  std::vector<GameObject*> stack{obj};
  // Only the top object is queued, because DestroyNow takes its children along. The objects stay
  // allocated until FlushDestroys, so pointers to them hold for the rest of the walk or callback
  // that called Destroy.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (Transform* c : o->transform_.children_) stack.push_back(c->owner_);
  }
  destroyQueue_.push_back(obj);
}

void Engine::KeepAlive(GameObject* obj) {
  if (!obj) return;
  // Only roots are checked for keepAlive_ at a scene load, so a child has to be detached from its
  // parent first or it would go with it.
  if (obj->transform_.parent()) obj->transform_.SetParent(nullptr, true);
  obj->keepAlive_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
  // Roots and children are pushed in reverse so the first one is popped first, giving hierarchy
  // order. An inactive object hides its whole subtree, since its children are never pushed.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (o->name() == name) return o;
    auto& ch = o->transform_.children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->owner_);
  }
  return nullptr;
}

namespace {
template <class T>
void EraseFromBack(std::vector<T*>& list, T* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  // A reverse iterator's base() is one past its element, hence the next(). In [a, b, c], finding b
  // gives a base() at c, and next(it).base() is b itself.
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void Engine::DestroyNow(GameObject* obj) {
  // Children first so every object leaves a consistent parent behind.
  while (!obj->transform_.children_.empty()) DestroyNow(obj->transform_.children_.back()->owner_);
  obj->destroyed_ = true;
  // Every component gets OnDisable before the first OnDestroy, so siblings are still whole while
  // they shut down. Looping by index stays valid if a callback grows components_.
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (c->enabledCalled_) OnComponentDisabled(c);
  }
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (c->awoken_) c->OnDestroy();
    // Comes after OnDestroy so that routines started there are stopped too.
    routines_.StopAll(c);
    *c->alive_ = false;
  }
  routines_.StopAllOnObject(obj);
  tweens_.Kill(obj, false);
  pool_.Forget(obj);
  *obj->alive_ = false;
  // Objects go last-made first (children from the back, roots at exit and
  // scene loads), so the searches start at the back.
  if (obj->transform_.parent_) {
    EraseFromBack(obj->transform_.parent_->children_, &obj->transform_);
  } else {
    EraseFromBack(roots_, obj);
  }
  const size_t index = obj->objectIndex_;
  if (index < objects_.size() && objects_[index].get() == obj) {
    // Swap with the last and pop, which frees the object: removing A from [A, B, C] leaves [C, B],
    // with C's index now 0. The order of objects_ therefore means nothing; hierarchy order lives
    // in roots_ and children_.
    std::swap(objects_[index], objects_.back());
    objects_[index]->objectIndex_ = index;
    objects_.pop_back();
  }
}

void Engine::FlushDestroys() {
  // Loops because an OnDestroy may queue more objects; those go in the same flush. Swapping the
  // batch out lets Destroy append safely meanwhile.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(destroyQueue_);
    // A parent earlier in the batch may already have taken it.
    for (const Ref<GameObject>& o : batch)
      if (GameObject* obj = o.get()) DestroyNow(obj);
  }
}

// Component bookkeeping ---------------------------------------------------------

void Engine::OnComponentEnabled(Component* c) {
  c->enabledCalled_ = true;
  unsigned h = c->hooks_;
  // The order must match the Hook enum, because i indexes both hookLists_ and slot_. A slot of -1
  // means not listed, which keeps a component from being added twice.
  const unsigned bits[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
  for (int i = 0; i < 3; ++i)
    if ((h & bits[i]) && c->slot_[i] < 0) {
      c->slot_[i] = static_cast<int>(hookLists_[i].size());
      hookLists_[i].push_back(c);
    }
  if (!c->started_ && c->startSlot_ < 0) {
    c->startSlot_ = static_cast<int>(startQueue_.size());
    startQueue_.push_back(c);
  }
  // Called last, so an OnEnable that disables its own component finds the slots already filled in
  // and can clear them.
  c->OnEnable();
}

void Engine::OnComponentDisabled(Component* c) {
  c->enabledCalled_ = false;
  for (int i = 0; i < 3; ++i)
    if (c->slot_[i] >= 0) {
      // Blanked rather than erased: RunHook may be walking this list, and erasing would shift the
      // slots of later components.
      hookLists_[i][c->slot_[i]] = nullptr;
      c->slot_[i] = -1;
      hookDirty_[i] = true;
    }
  if (c->startSlot_ >= 0) {
    startQueue_[c->startSlot_] = nullptr;
    c->startSlot_ = -1;
  }
  c->OnDisable();
}

void Engine::RunPendingStarts() {
  // Walk by index without swapping the queue out: a Start that disables a
  // component clears that component's slot, which must still be this queue.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    // Components enabled by a Start are appended and started in this same pass. The slot is
    // released before Start runs, so a disable from inside it does not touch the queue.
    Component* c = startQueue_[i];
    if (!c) continue;
    startQueue_[i] = nullptr;
    c->startSlot_ = -1;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::CompactList(std::vector<Component*>& list, int which) {
  // Slides live entries down over the gaps and updates their slots: [A, null, B] becomes [A, B],
  // with B's slot going from 2 to 1. Running this during a walk would make the walk skip
  // components.
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r)
    if (list[r]) {
      list[r]->slot_[which] = static_cast<int>(w);
      list[w++] = list[r];
    }
  list.resize(w);
  hookDirty_[which] = false;
}

void Engine::RunHook(int which) {
  auto& list = hookLists_[which];
  ++hookDepth_;
  // The length is fixed before the walk, so components enabled by a hook wait for the next pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    switch (which) {
      case kUpdateList: c->Update(); break;
      case kFixedList: c->FixedUpdate(); break;
      default: c->LateUpdate(); break;
    }
  }
  --hookDepth_;
  if (hookDepth_ == 0)
    for (int i = 0; i < 3; ++i)
      if (hookDirty_[i]) CompactList(hookLists_[i], i);
}

// Systems ------------------------------------------------------------------------

int Engine::AddSystem(Phase phase, std::function<void()> fn) {
  int id = nextSystemId_++;
  // A system may add one while systems run; it joins when the run ends.
  (systemsDepth_ > 0 ? addedSystems_ : systems_).push_back({id, phase, std::move(fn)});
  return id;
}

void Engine::RemoveSystem(int id) {
  if (id == 0) return;
  std::erase_if(addedSystems_, [id](const System& s) { return s.id == id; });
  if (systemsDepth_ == 0) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
    return;
  }
  // The running function may be this one: only mark it.
  for (System& s : systems_)
    if (s.id == id) {
      // Id 0 marks a dead entry, which real ids never use since they start at 1. Erasing it here
      // could destroy the function while it is running.
      s.id = 0;
      systemsRemoved_ = true;
    }
}

void Engine::RunSystems(Phase phase) {
  ++systemsDepth_;
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].id != 0 && systems_[i].phase == phase) systems_[i].fn();
  // Only the outermost run tidies up; a nested one would move entries under the loop that called
  // it.
  if (--systemsDepth_ > 0) return;
  if (systemsRemoved_) {
    std::erase_if(systems_, [](const System& s) { return s.id == 0; });
    systemsRemoved_ = false;
  }
  for (System& s : addedSystems_) systems_.push_back(std::move(s));
  addedSystems_.clear();
}

// Frame -------------------------------------------------------------------------

void Engine::Step(float dt) {
  if (!std::isfinite(dt)) {
    LogWarning("engine", "frame time {} is not finite; this frame takes 0 s", dt);
    dt = 0;
  }
  if (dt < 0) dt = 0;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  wallClock_.Tick(dt);
  routines_.SetClock(time_.time, time_.unscaledTime, time_.frameCount);

  tasks_->Drain();
  RunSystems(Phase::Input);
  RunPendingStarts();

  // The cap limits how many fixed steps one long frame can cause, and time beyond it is dropped
  // for fixed steps though time_.time still counts it. With a fixed step of 0.02 and 0.05
  // accumulated, two steps run and 0.01 carries over.
  accumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  const float frameDelta = time_.deltaTime;
  // The small tolerance lets a step run when rounding leaves the accumulator a hair short of a
  // full one.
  while (accumulator_ >= time_.fixedDeltaTime - 1e-7) {
    accumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // Code run in a fixed step reads the fixed length from deltaTime; the frame's own value is put
    // back after each step.
    time_.deltaTime = time_.fixedDeltaTime;
    RunSystems(Phase::FixedPhysics);
    RunHook(kFixedList);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }

  RunSystems(Phase::Animation);
  RunPendingStarts();
  RunHook(kUpdateList);
  routines_.Resume(time_.time, time_.unscaledTime, time_.frameCount);
  tweens_.Step(time_.deltaTime, time_.unscaledDeltaTime);
  RunHook(kLateList);
  RunSystems(Phase::Late);

  FlushDestroys();
  ApplySceneLoad();
  RunSystems(Phase::EndOfFrame);
  RunSystems(Phase::Render);
}

void Engine::CollectActive(GameObject* obj, std::vector<Component*>& out) {
  if (!obj->activeInHierarchy()) return;
  for (auto& c : obj->components_)
    if (c->enabled_) out.push_back(c.get());
  for (Transform* ch : obj->transform_.children_) CollectActive(ch->owner_, out);
}

void Engine::Pause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  std::vector<Component*> all;
  for (GameObject* r : std::vector<GameObject*>(roots_)) CollectActive(r, all);
  // Weak references, so a component destroyed by an earlier handler is skipped rather than called.
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& c : refs)
    if (c) c->OnApplicationPause(paused);
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  std::vector<Component*> all;
  for (GameObject* r : std::vector<GameObject*>(roots_)) CollectActive(r, all);
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& c : refs)
    if (c) c->OnApplicationQuit();
}

// Scenes ------------------------------------------------------------------------

void Engine::ApplySceneLoad() {
  if (!scenes_.pending_) return;
  // The request is taken out before anything runs, so a load asked for by an OnDestroy or the
  // builder stays pending for later instead of being overwritten here.
  auto op = std::move(scenes_.pending_);
  scenes_.pending_.reset();
  // Walks a copy because DestroyNow removes each root from roots_.
  for (GameObject* r : std::vector<GameObject*>(roots_))
    if (!r->keepAlive_) DestroyNow(r);
  pool_.Clear();
  scenes_.active_ = op->name;
  LogInfo("engine", "scene '{}' loading", op->name);
  scenes_.builders_.at(op->name)();
  op->progress = 1;
  op->isDone = true;
  scenes_.sceneLoaded.Raise(op->name);
}

void Engine::LoadSceneNow(const std::string& name) {
  auto op = scenes_.LoadAsync(name);
  if (op) ApplySceneLoad();
}

}  // namespace eng
