// Render component lists and the particle phase system.
#include "engine/render/render_world.h"

#include "engine/render/particle_system.h"

namespace eng {

RenderWorld::RenderWorld() : engine_(&Engine::current()) {
  // Particles move after Update, routines and tweens placed their emitters.
  particleSystem_ = engine_->AddSystem(Phase::Late, [this] {
    const float dt = engine_->time().deltaTime;
    // A copy: a system may be disabled from inside a callback.
    simulating_.assign(particles.begin(), particles.end());
    for (ParticleSystem* p : simulating_) p->Simulate(dt);
  });
}

RenderWorld::~RenderWorld() {
  engine_->RemoveSystem(particleSystem_);
}

}  // namespace eng
