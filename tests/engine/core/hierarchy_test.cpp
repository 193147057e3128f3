// Hierarchy: SetActive through parents and children, reparenting, finding
// objects by name and components by type.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace core_test {
namespace {

using Hierarchy = EngineTest;

// Builds small object trees and checks how activity, parenting, lookup and sibling order behave.
// An object has its own active flag, and it counts as active in the hierarchy only if its
// ancestors are active too; callbacks follow that combined state. Probes journal the resulting
// OnEnable and OnDisable calls, while this component just carries a number by which type searches
// can be compared. Destruction takes effect when a frame is stepped, so object counts are read
// after that.
struct Marker : eng::Component {
  int id = 0;
  explicit Marker(int i = 0) : id(i) {}
};

TEST_F(Hierarchy, DeactivatingAParentDisablesTheSubtreeButKeepsActiveSelf) {
  Probe* root = MakeProbe("root");
  Probe* child = MakeProbe("child", false, &root->transform());
  Probe* leaf = MakeProbe("leaf", false, &child->transform());
  Frame();
  journal.Take();

  root->gameObject().SetActive(false);
  // Parents are told before their children, and each probe once.
  EXPECT_EQ(journal.Take(), (Lines{"root.OnDisable", "child.OnDisable", "leaf.OnDisable"}));
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_FALSE(leaf->isActiveAndEnabled());
  Frame();
  EXPECT_EQ(leaf->updates, 1);  // not updated while inactive

  // A child switched off on its own stays off when the parent comes back.
  child->gameObject().SetActive(false);
  // The child was already inactive through its parent, so clearing its own flag changes nothing it
  // could be told about.
  EXPECT_TRUE(journal.Take().empty());
  root->gameObject().SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"root.OnEnable"}));
  EXPECT_FALSE(leaf->gameObject().activeInHierarchy());
  child->gameObject().SetActive(true);
  // The leaf returns together with the child because its own flag was never cleared.
  EXPECT_EQ(journal.Take(), (Lines{"child.OnEnable", "leaf.OnEnable"}));
  Frame();
  EXPECT_EQ(leaf->updates, 2);
}

TEST_F(Hierarchy, ChildMadeUnderAnInactiveParentAwakesWithIt) {
  auto* parent = eng::GameObject::Create("parent");
  parent->SetActive(false);
  Probe* child = MakeProbe("child", false, &parent->transform());
  // Awake is held back too, not only OnEnable, as long as an ancestor is inactive.
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"child.Awake", "child.OnEnable"}));
}

TEST_F(Hierarchy, ReparentingFollowsTheNewParentsActivity) {
  auto* off = eng::GameObject::Create("off");
  off->SetActive(false);
  Probe* p = MakeProbe("p");
  journal.Take();
  p->transform().SetParent(&off->transform());
  // The probe's own flag stays set. Moving it under an inactive parent is enough to disable it,
  // and moving it out enables it again without a second Awake.
  EXPECT_EQ(journal.Take(), (Lines{"p.OnDisable"}));
  p->transform().SetParent(nullptr);
  EXPECT_EQ(journal.Take(), (Lines{"p.OnEnable"}));
  // A detached object joins the end of the root list.
  EXPECT_EQ(engine.roots().back(), &p->gameObject());
}

TEST_F(Hierarchy, ParentingUnderOwnDescendantIsRefused) {
  auto* a = eng::GameObject::Create("a");
  auto* b = eng::GameObject::Create("b", &a->transform());
  auto* c = eng::GameObject::Create("c", &b->transform());
  // Accepting this would close the loop a, b, c, a and cut all three off from the roots. The call
  // must leave both links as they were and log one error naming the object.
  a->transform().SetParent(&c->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().parent(), &b->transform());
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "'a'"), 1);
  Frame();  // no endless walk up the chain
  EXPECT_EQ(engine.Find("c"), c);
}

TEST_F(Hierarchy, FindByNameAndPathSeesActiveObjectsOnly) {
  auto* ui = eng::GameObject::Create("UI");
  auto* panel = eng::GameObject::Create("Panel", &ui->transform());
  auto* button = eng::GameObject::Create("Button", &panel->transform());
  EXPECT_EQ(engine.Find("Button"), button);
  EXPECT_EQ(ui->transform().Find("Panel/Button"), &button->transform());
  EXPECT_EQ(ui->transform().Find("Panel/Nope"), nullptr);
  panel->SetActive(false);
  // The button's own flag is still on; the name search skips it because its parent is off.
  EXPECT_EQ(engine.Find("Button"), nullptr);
  EXPECT_EQ(ui->transform().Find("Panel/Button"), &button->transform());  // paths see all
}

TEST_F(Hierarchy, FindObjectsOfTypeHonoursIncludeInactive) {
  auto* a = eng::GameObject::Create("a");
  a->AddComponent<Marker>(1);
  auto* b = eng::GameObject::Create("b", &a->transform());
  b->AddComponent<Marker>(2);
  auto* c = eng::GameObject::Create("c");
  c->AddComponent<Marker>(3);
  c->SetActive(false);

  auto ids = [](const std::vector<Marker*>& v) {
    std::vector<int> out;
    for (auto* m : v) out.push_back(m->id);
    return out;
  };
  EXPECT_EQ(ids(engine.FindObjectsOfType<Marker>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids(engine.FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3}));
  // Switching off a also hides b beneath it, and c is already off, so no active Marker remains.
  a->SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  ASSERT_NE(engine.FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(true)->id, 1);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(Hierarchy, SiblingOrder) {
  auto* p = eng::GameObject::Create("p");
  auto* a = eng::GameObject::Create("a", &p->transform());
  auto* b = eng::GameObject::Create("b", &p->transform());
  auto* c = eng::GameObject::Create("c", &p->transform());
  // The children go from a, b, c to c, a, b, and the next call makes that c, b, a.
  c->transform().SetAsFirstSibling();
  a->transform().SetAsLastSibling();
  EXPECT_EQ(p->transform().GetChild(0), &c->transform());
  EXPECT_EQ(p->transform().GetChild(1), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
  // An index past the end is clamped to the last place: c, a, b leaves b at 2.
  b->transform().SetSiblingIndex(99);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 2);
}

TEST_F(Hierarchy, SendMessageReachesEnabledComponentsOnly) {
  struct Listener : eng::Component {
    int got = 0;
    // The counter rises only when the name matches, and its nonzero value then makes the result
    // true, which marks the message as handled.
    bool OnMessage(std::string_view name) override { return name == "Hit" && ++got; }
  };
  auto* o = eng::GameObject::Create("o");
  auto* l1 = o->AddComponent<Listener>();
  auto* l2 = o->AddComponent<Listener>();
  l2->SetEnabled(false);
  EXPECT_TRUE(o->SendMessage("Hit"));
  // Both components decline or are skipped, so the sender learns that nobody took the message.
  EXPECT_FALSE(o->SendMessage("Miss"));
  EXPECT_EQ(l1->got, 1);
  EXPECT_EQ(l2->got, 0);
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// Destroys in any order keep the object list whole: each object still found,
// each destroyed exactly once, the count right after every frame.
TEST_F(Hierarchy, DestroyingInAnyOrderKeepsEveryOtherObject) {
  // These pointers are used again after other objects have been destroyed, so removing one object
  // must not move the others in memory.
  std::vector<eng::GameObject*> roots;
  for (int i = 0; i < 12; ++i) {
    auto* r = eng::GameObject::Create("r" + std::to_string(i));
    eng::GameObject::Create("child", &r->transform());
    roots.push_back(r);
  }
  const size_t before = engine.objectCount();
  // The waves take the first root, then the last with a middle one, then three out of creation
  // order. Removal at either end and in between is thereby covered, with several removals in one
  // frame.
  const std::vector<std::vector<int>> waves = {{0}, {11, 5}, {6, 3, 9}};
  size_t gone = 0;
  for (const auto& wave : waves) {
    for (int i : wave) eng::GameObject::Destroy(roots[size_t(i)]);
    Frame();
    // Each root takes its child along, so a wave of three lowers the count by six.
    gone += wave.size() * 2;
    EXPECT_EQ(engine.objectCount(), before - gone);
  }
  // The six untouched roots must still be found by name and at their old addresses before they go
  // as well.
  for (int i : {1, 2, 4, 7, 8, 10}) {
    EXPECT_EQ(engine.Find("r" + std::to_string(i)), roots[size_t(i)]);
    eng::GameObject::Destroy(roots[size_t(i)]);
  }
  Frame();
  // Twelve roots with one child each make 24 objects.
  EXPECT_EQ(engine.objectCount(), before - 24);
}

}  // namespace
}  // namespace core_test
