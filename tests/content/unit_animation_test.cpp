// Unit clips: the state machines start in Idle, the attack clip raises its
// event once per cycle, and no clip turns the model object (the battle turns it).
#include <gtest/gtest.h>

#include <string>

#include "content/units/model_desc.h"
#include "content/units/unit_animations.h"
#include "content/units/unit_rig.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace {

using content::RigSlot;

// Counts the animation events the model receives.
class EventProbe : public eng::Component {
 public:
  int attacks = 0;
  bool OnMessage(std::string_view name) override {
    if (name == "Attack") ++attacks;
    return true;
  }
};

struct Model {
  eng::GameObject* obj = nullptr;
  eng::GameObject* root = nullptr;
  eng::Animator* anim = nullptr;
  EventProbe* probe = nullptr;
};

// A model object with a rig of one part per slot, as the templates build it.
Model MakeModel(std::shared_ptr<const eng::AnimatorController> controller) {
  Model m;
  m.obj = eng::GameObject::Create("model");
  m.root = eng::GameObject::Create("rig", &m.obj->transform());
  auto* rig = m.obj->AddComponent<content::UnitRig>();
  rig->SetRoot(&m.root->transform());
  for (int s = 0; s < static_cast<int>(RigSlot::Deco); ++s) {
    auto* part = eng::GameObject::Create("part" + std::to_string(s), &m.root->transform());
    part->transform().SetLocalPosition({0.1f * s, 0.5f, 0});
    rig->SetPart(static_cast<RigSlot>(s), &part->transform());
  }
  m.probe = m.obj->AddComponent<EventProbe>();
  m.anim = m.obj->AddComponent<eng::Animator>();
  m.anim->controller = std::move(controller);
  return m;
}

struct Kind {
  const char* name;
  std::shared_ptr<const eng::AnimatorController> (*controller)();
  bool hasRun;
  float attackLength;
};
const Kind kKinds[] = {
    {"dinosaur", content::DinoController, true, content::kDinoAttackLength},
    {"warrior", content::WarriorController, false, content::kWarriorAttackLength},
};

TEST(UnitAnimation, StatesOfBothKinds) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    eng::Engine engine;
    Model m = MakeModel(k.controller());
    EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    for (const char* s : {"Idle", "Attack", "Die", "Victory"}) EXPECT_TRUE(m.anim->HasState(0, s));
    EXPECT_EQ(m.anim->HasState(0, "Run"), k.hasRun);

    m.anim->Play("Die");
    m.anim->Advance(3.f);
    auto die = m.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_FALSE(die.loop);
    EXPECT_FLOAT_EQ(die.normalizedTime, 1.f);  // a fallen unit stays down
    m.anim->Play("Victory");
    EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo(0).loop);
  }
}

TEST(UnitAnimation, AttackEventOncePerCycle) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    eng::Engine engine;
    Model m = MakeModel(k.controller());
    m.anim->Play("Attack");
    const float step = 0.02f;
    int steps = static_cast<int>(k.attackLength * 3 / step + 0.5f);
    for (int i = 0; i < steps; ++i) m.anim->Advance(step);
    EXPECT_EQ(m.probe->attacks, 3);
  }
}

TEST(UnitAnimation, DinoBiteLandsWithTheFirstWaitOfTheBiteCycle) {
  // The bite cycle waits 0.25 s before its second wait; the jaw snaps then.
  EXPECT_NEAR(content::kDinoBiteTime * content::kDinoAttackLength, 0.25f, 1e-4f);
  EXPECT_NEAR(content::kDinoAttackLength, 0.25f + 1.f, 1e-4f);
}

TEST(UnitAnimation, ClipsLeaveTheModelRotationToTheBattle) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    eng::Engine engine;
    Model m = MakeModel(k.controller());
    const glm::quat turned = eng::Euler(0, 73, 0);
    m.obj->transform().SetLocalRotation(turned);
    for (const char* s : {"Idle", "Attack", "Die", "Victory", "Run"}) {
      if (!m.anim->HasState(0, s)) continue;
      m.anim->Play(s);
      for (int i = 0; i < 40; ++i) m.anim->Advance(0.05f);
      EXPECT_EQ(m.obj->transform().localRotation(), turned) << s;
    }
    // Back in Idle every part returns near its rest pose.
    m.anim->Play("Idle");
    m.anim->Advance(0.f);
    EXPECT_NEAR(m.root->transform().localPosition().y, 0.f, 0.05f);
  }
}

TEST(UnitAnimation, ModelWithoutRigIsLeftAlone) {
  eng::Engine engine;
  auto* obj = eng::GameObject::Create("bare");
  obj->AddComponent<EventProbe>();
  auto* anim = obj->AddComponent<eng::Animator>();
  anim->controller = content::DinoController();
  anim->Play("Run");
  anim->Advance(0.5f);
  EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0));
}

}  // namespace
