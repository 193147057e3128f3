// The shared looks of unit bodies: normal, outline while dragged, white flash
// when hit. Vertex colours carry each unit's colours, so one set of
// materials serves every unit of the engine.
#pragma once
#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace content {

struct UnitLooks : eng::Service {
  eng::MaterialPtr normal;
  eng::MaterialPtr outline;
  eng::MaterialPtr getDmg;
  eng::MaterialPtr aura;  // the boss's glowing ground ring

  UnitLooks();
  // Templates call this while building; made on first use per engine.
  static UnitLooks& Get() { return eng::Engine::current().Service<UnitLooks>(); }
};

}  // namespace content
