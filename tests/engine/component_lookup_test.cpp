// GetComponent remembers where each kind sits on an object; the answers must follow every
// change to the object's components.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

struct Shape : engine::Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Other : engine::Component {};

TEST(ComponentLookup, FollowsAddingAndDestroyingComponents) {
  engine::Engine e;
  e.log().SetSink({});
  engine::GameObject& o = e.CreateGameObject("o");
  auto& other = o.AddComponent<Other>();
  EXPECT_EQ(o.GetComponent<Shape>(), nullptr);  // remembered as absent...
  auto& square = o.AddComponent<Square>();
  EXPECT_EQ(o.GetComponent<Shape>(), &square);  // ...until one is added
  EXPECT_EQ(o.GetComponent<Round>(), nullptr);
  auto& round = o.AddComponent<Round>();
  EXPECT_EQ(o.GetComponent<Round>(), &round);
  EXPECT_EQ(o.GetComponent<Shape>(), &square);  // the first of a base's kinds

  // A destroyed component is skipped at once, before it leaves the list.
  e.Destroy(square);
  EXPECT_EQ(o.GetComponent<Shape>(), &round);
  EXPECT_EQ(o.GetComponent<Square>(), nullptr);
  e.Step(0.02f);
  EXPECT_EQ(o.GetComponent<Shape>(), &round);

  // Removing one earlier in the list moves the others' places.
  e.Destroy(other);
  e.Step(0.02f);
  EXPECT_EQ(o.GetComponent<Other>(), nullptr);
  EXPECT_EQ(o.GetComponent<Round>(), &round);
  EXPECT_EQ(o.GetComponent<Shape>(), &round);
}

}  // namespace
