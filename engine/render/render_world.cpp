// Render component lists and the particle phase system.
#include "engine/render/render_world.h"

#include "engine/render/particle_system.h"

namespace eng {

RenderWorld::RenderWorld() : engine_(&Engine::current()) {
  // Particles move after Update, routines and tweens placed their emitters.
  particleSystem_ = engine_->AddSystem(Phase::Late, [this] {
    const float dt = engine_->time().deltaTime;
    // A copy: a system may be disabled from inside a callback.
    std::vector<ParticleSystem*> live = particles;
    for (ParticleSystem* p : live) p->Simulate(dt);
  });
}

RenderWorld::~RenderWorld() {
  engine_->RemoveSystem(particleSystem_);
}

}  // namespace eng
