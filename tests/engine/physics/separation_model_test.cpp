// Crowd separation against a plain model of it: every step, on a crowd with
// rotated and scaled parents, bodies on bodies, colliders below their body,
// deep chains and bodies changing between steps, the world's step must move
// everything to exactly the positions the model does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

// The separation rule written the obvious way: look everything up afresh.
eng::Rigidbody* ModelBody(const eng::Collider* c) {
  for (eng::Transform* t = &c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<eng::Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled())
        return rb;
  return nullptr;
}

void ModelSeparate(const std::vector<eng::Collider*>& colliders) {
  struct Body {
    eng::Rigidbody* body;
    glm::vec3 center;
    float radius;
  };
  std::vector<Body> bodies;
  for (eng::Collider* c : colliders) {
    if (c->isTrigger) continue;
    eng::Rigidbody* rb = ModelBody(c);
    if (!rb || rb->isKinematic) continue;
    bodies.push_back({rb, c->worldCenter(), c->horizontalRadius()});
  }
  auto move = [&](eng::Rigidbody* rb, glm::vec3 delta) {
    eng::Transform& t = rb->transform();
    t.SetPosition(t.position() + delta);
    for (Body& b : bodies)
      if (b.body == rb) b.center += delta;
  };
  for (size_t i = 0; i < bodies.size(); ++i)
    for (size_t j = i + 1; j < bodies.size(); ++j) {
      Body& a = bodies[i];
      Body& b = bodies[j];
      if (a.body == b.body) continue;
      glm::vec2 d(b.center.x - a.center.x, b.center.z - a.center.z);
      float dist = glm::length(d);
      float overlap = a.radius + b.radius - dist;
      if (overlap <= 1e-6f) continue;
      glm::vec2 dir = dist > 1e-6f ? d / dist : glm::vec2(1, 0);
      glm::vec3 half(dir.x * overlap * 0.5f, 0, dir.y * overlap * 0.5f);
      move(a.body, -half);
      move(b.body, half);
    }
}

class SeparationModel : public ::testing::Test {
 protected:
  eng::Engine engine;
  std::vector<eng::Transform*> all;
  uint32_t seed = 12345;

  float Rand(float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  }
  eng::GameObject* Obj(const char* name, eng::GameObject* parent = nullptr) {
    auto* go = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition({Rand(-1.5f, 1.5f), Rand(0, 0.5f), Rand(-1.5f, 1.5f)});
    all.push_back(&go->transform());
    return go;
  }
  // A collider of the given kind on `go` with a random size.
  eng::Collider* Shape(eng::GameObject* go, int kind) {
    if (kind == 0) {
      auto* s = go->AddComponent<eng::SphereCollider>();
      s->radius = Rand(0.3f, 0.7f);
      return s;
    }
    if (kind == 1) {
      auto* c = go->AddComponent<eng::CapsuleCollider>();
      c->radius = Rand(0.2f, 0.5f);
      c->height = Rand(1.f, 2.f);
      c->direction = static_cast<int>(Rand(0, 2.99f));
      c->center = {0, Rand(0, 1), 0};
      return c;
    }
    auto* b = go->AddComponent<eng::BoxCollider>();
    b->size = {Rand(0.4f, 1.2f), 1, Rand(0.4f, 1.2f)};
    return b;
  }
  eng::Rigidbody* Body(eng::GameObject* go) { return go->AddComponent<eng::Rigidbody>(); }

  // Runs the model on the current placement, puts everything back, runs the
  // world's step, and expects the very same local positions.
  void ExpectSameStep(const char* when) {
    std::vector<glm::vec3> before, model;
    for (eng::Transform* t : all) before.push_back(t->localPosition());
    ModelSeparate(eng::PhysicsWorld::Get().colliders());
    for (eng::Transform* t : all) model.push_back(t->localPosition());
    for (size_t i = 0; i < all.size(); ++i) all[i]->SetLocalPosition(before[i]);
    eng::PhysicsWorld::Get().Separate();
    int moved = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i]->localPosition(), model[i]) << when << ": " << all[i]->gameObject().name();
      moved += all[i]->localPosition() != before[i];
    }
    EXPECT_GT(moved, 0) << when << ": the crowd should still be pushing";
  }
};

TEST_F(SeparationModel, SameMovesAsThePlainRuleWhateverChangesBetweenSteps) {
  auto* squad = Obj("squad");
  squad->transform().SetLocalRotation(eng::Euler(0, 30, 0));
  squad->transform().SetLocalScale({1.2f, 1.f, 0.8f});
  std::vector<eng::GameObject*> units;
  for (int i = 0; i < 12; ++i) {
    auto* u = Obj("unit", i % 3 ? squad : nullptr);
    Shape(u, i % 3);
    Body(u);
    units.push_back(u);
  }
  // A body with two colliders, one of them on a child object.
  auto* twin = Obj("twin", squad);
  Body(twin);
  Shape(twin, 0);
  Shape(Obj("twin child", twin), 1);
  // A rider body on a mount body: moving the mount moves the rider's parent.
  auto* mount = Obj("mount", squad);
  Body(mount);
  Shape(mount, 2);
  auto* rider = Obj("rider", mount);
  Body(rider);
  Shape(rider, 0);
  // A chain deeper than any lookup shortcut, its body at the top.
  auto* top = Obj("chain top");
  Body(top);
  eng::GameObject* link = top;
  for (int i = 0; i < 6; ++i) link = Obj("link", link);
  Shape(link, 0);
  // Two on the same spot, a kinematic body, a trigger, a static collider.
  auto* same1 = Obj("same 1");
  auto* same2 = Obj("same 2");
  same2->transform().SetLocalPosition(same1->transform().localPosition());
  for (auto* s : {same1, same2}) Shape(s, 0), Body(s);
  auto* post = Obj("kinematic post");
  Shape(post, 0);
  Body(post)->isKinematic = true;
  auto* trigger = Obj("trigger");
  Shape(trigger, 0)->isTrigger = true;
  Body(trigger);
  auto* rock = Obj("rock");
  Shape(rock, 0);
  auto* stone = Obj("stone");
  Shape(stone, 1);

  ExpectSameStep("first step");
  units[4]->transform().SetParent(&units[5]->transform(), true);
  stone->transform().SetParent(&units[0]->transform(), true);
  twin->transform().Find("twin child")->SetParent(&mount->transform(), true);
  ExpectSameStep("after reparenting under other bodies");
  units[1]->GetComponent<eng::Rigidbody>()->SetEnabled(false);
  ExpectSameStep("after disabling a body");
  units[1]->GetComponent<eng::Rigidbody>()->SetEnabled(true);
  Body(rock);
  ExpectSameStep("after re-enabling one and giving the rock a body");
  units[2]->SetActive(false);
  post->GetComponent<eng::Rigidbody>()->isKinematic = false;
  ExpectSameStep("after hiding a unit and freeing the post");
  units[2]->SetActive(true);
  link->transform().SetParent(&squad->transform(), true);
  squad->transform().SetLocalRotation(eng::Euler(0, 75, 0));
  ExpectSameStep("after moving the chain's end under the squad and turning the squad");
  eng::GameObject::Destroy(units[7]);
  std::erase(all, &units[7]->transform());
  engine.Step(0.02f);
  ExpectSameStep("after a unit was destroyed");
  for (int i = 0; i < 5; ++i) {
    engine.Step(0.02f);
    ExpectSameStep("later steps");
  }
}

}  // namespace

namespace {

// A capsule asked again after each change answers as a new one in its place.
TEST(CapsuleFootprint, FollowsTurnsScaleAndShape) {
  eng::Engine engine;
  auto* parent = eng::GameObject::Create("parent");
  auto* unit = eng::GameObject::Create("unit", &parent->transform());
  auto* cap = unit->AddComponent<eng::CapsuleCollider>();
  cap->radius = 0.4f;
  cap->height = 2.f;
  auto fresh = [&] {
    auto* twin = eng::GameObject::Create("twin", &parent->transform());
    twin->transform().SetLocalRotation(unit->transform().localRotation());
    twin->transform().SetLocalScale(unit->transform().localScale());
    auto* c = twin->AddComponent<eng::CapsuleCollider>();
    c->radius = cap->radius, c->height = cap->height, c->direction = cap->direction;
    float r = c->horizontalRadius();
    eng::GameObject::Destroy(twin);
    return r;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;  // the footprint differs from the case before
  } cases[] = {
      {"upright", [] {}, true},
      {"thicker", [&] { cap->radius = 0.9f; }, true},
      {"laid along x", [&] { unit->transform().SetLocalRotation(eng::Euler(0, 0, 90)); }, true},
      {"parent turned about y", [&] { parent->transform().SetLocalRotation(eng::Euler(0, 40, 0)); },
       false},
      {"parent scaled",
       [&] {
         parent->transform().SetLocalScale({2, 1, 1});
       },
       true},
      {"own scale",
       [&] {
         unit->transform().SetLocalScale({1, 3, 1});
       },
       true},
      {"longer", [&] { cap->height = 5; }, true},
      {"along z", [&] { cap->direction = 2; }, true},
  };
  float last = -1;
  for (const Case& c : cases) {
    c.change();
    float r = cap->horizontalRadius();
    EXPECT_EQ(r, fresh()) << c.what;
    EXPECT_EQ(r != last, c.moves) << c.what;
    last = r;
  }
}

}  // namespace
