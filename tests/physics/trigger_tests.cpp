// Trigger contacts in the engine's fixed steps (0.02 s of game time each).
#include <gtest/gtest.h>

#include "scene_helpers.h"

namespace {

using namespace physics_test;

struct Journal {
  std::vector<std::string> lines;
  std::string Take() {
    std::string s;
    for (auto& l : lines) {
      if (!s.empty()) s += ' ';
      s += l;
    }
    lines.clear();
    return s;
  }
};

class Recorder : public engine::Component {
 public:
  explicit Recorder(Journal& j) : journal_(j) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit", other); }

 private:
  void Note(const char* what, engine::Collider2D& other) {
    journal_.lines.push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
  }
  Journal& journal_;
};

class Triggers : public ::testing::Test {
 protected:
  void SetUp() override {
    hand = &Place(e, "hand", {0, 0});
    auto& c = hand->AddComponent<engine::CircleCollider2D>();
    c.isTrigger = true;
    hand->AddComponent<Recorder>(journal);
    wall = &Place(e, "wall", {5, 0});
    AddPolygon(*wall, {Square(1)});
    wall->AddComponent<Recorder>(journal);
  }
  void MoveHand(float x, float y) { hand->transform().SetPosition({x, y, 0}); }
  Journal journal;  // outlives the engine, whose teardown ends the contacts
  engine::Engine e;
  engine::GameObject* hand = nullptr;
  engine::GameObject* wall = nullptr;
};

TEST_F(Triggers, EnterOnceStayEachStepExitWhenApart) {
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");
  MoveHand(4.4f, 0);  // the hand's edge reaches over the wall's side
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:enter:wall wall:enter:hand");
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:stay:wall wall:stay:hand");
  e.Step(0.04f);  // two fixed steps in one frame
  EXPECT_EQ(journal.Take(), "hand:stay:wall wall:stay:hand hand:stay:wall wall:stay:hand");
  MoveHand(0, 0);
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:exit:wall wall:exit:hand");
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");
}

TEST_F(Triggers, NoneWhileTimeStandsStill) {
  e.clock().timeScale = 0;
  MoveHand(5, 0);
  for (int i = 0; i < 5; ++i) e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");
  e.clock().timeScale = 1;
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:enter:wall wall:enter:hand");
}

TEST_F(Triggers, DisablingOrDestroyingEndsTheContact) {
  MoveHand(5, 0);
  e.Step(0.02f);
  journal.Take();
  wall->GetComponent<engine::Collider2D>()->set_enabled(false);
  EXPECT_EQ(journal.Take(), "hand:exit:wall wall:exit:hand");
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");
  wall->GetComponent<engine::Collider2D>()->set_enabled(true);
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:enter:wall wall:enter:hand");
  wall->SetActive(false);  // the wall's own components are inactive now
  EXPECT_EQ(journal.Take(), "hand:exit:wall");
  wall->SetActive(true);
  e.Step(0.02f);
  journal.Take();
  e.Destroy(*wall);
  e.Step(0.02f);  // stays this step; the wall goes at the end of the frame
  EXPECT_EQ(journal.Take(), "hand:stay:wall wall:stay:hand hand:exit:wall wall:exit:hand");
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");
}

TEST_F(Triggers, ConcaveShapesOverlapOnlyWhereTheyMeet) {
  // A U whose arms reach around the hand without touching it.
  auto& cup = Place(e, "cup", {0, -10});
  AddPolygon(cup, {{{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}}});
  cup.AddComponent<Recorder>(journal);
  MoveHand(0, -9);  // radius 0.5 in the gap between the arms
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");
  MoveHand(0, -10.6f);  // reaches the floor of the notch (y -11)
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:enter:cup cup:enter:hand");
}

TEST_F(Triggers, PolygonsMeetByCrossingOrByContainment) {
  // A ring: material between 1 and 3 from its centre, a hole inside.
  auto& ring = Place(e, "ring", {0, 20});
  AddPolygon(ring, {Square(3), Square(1)});
  auto& probe = Place(e, "probe", {0, 20});
  auto& box = probe.AddComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(box.SetSize({1, 1}));
  box.isTrigger = true;
  probe.AddComponent<Recorder>(journal);
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "");  // wholly in the hole
  probe.transform().SetPosition({1, 20, 0});
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "probe:enter:ring");  // across the inner edge
  probe.transform().SetPosition({2, 20, 0});
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "probe:stay:ring");  // wholly inside the material
  probe.transform().SetPosition({0, 25, 0});
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "probe:exit:ring");
}

TEST_F(Triggers, TwoTriggersMeetOnceAndPlainCollidersDoNotMeet) {
  auto& other = Place(e, "sensor", {0.5f, 0});
  auto& c = other.AddComponent<engine::BoxCollider2D>();
  c.isTrigger = true;
  other.AddComponent<Recorder>(journal);
  auto& rock = Place(e, "rock", {5.5f, 0});  // overlaps the wall; neither is a trigger
  AddPolygon(rock, {Square(1)});
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:enter:sensor sensor:enter:hand");
}

TEST_F(Triggers, ComponentsThatAreDisabledHearNothing) {
  wall->GetComponent<Recorder>()->set_enabled(false);
  MoveHand(5, 0);
  e.Step(0.02f);
  EXPECT_EQ(journal.Take(), "hand:enter:wall");
}

}  // namespace
