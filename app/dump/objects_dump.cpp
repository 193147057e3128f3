// The "objects" section of state dumps: how many scene objects exist and,
// per pool, what it holds against its registered size. The soak reads it to
// catch objects that are made and never let go.
#include "app/dump/state_dump.h"
#include "engine/core/engine.h"

namespace app {

namespace {

eng::Json ObjectsSection() {
  auto& engine = eng::Engine::current();
  eng::Json pools = eng::Json::object();
  for (const eng::ObjectPool::Stats& p : engine.pool().AllStats())
    pools[p.name] = {{"size", p.size}, {"total", p.total}, {"free", p.free}, {"inUse", p.inUse}};
  return {{"live", engine.objectCount()}, {"pools", std::move(pools)}};
}

const bool kRegistered = RegisterDumpSection("objects", ObjectsSection);

}  // namespace

}  // namespace app
