// Small builders for physics test scenes on an engine made on the stack.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"

namespace physics_test {

using engine::Vector2;
using engine::Vector3;

// The engine creates the object and the caller gets a reference to it, so the engine must outlive
// its use.
inline engine::GameObject& Place(engine::Engine& e, const std::string& name, Vector2 pos,
                                 float degrees = 0, Vector2 scale = {1, 1}) {
  engine::GameObject& go = e.CreateGameObject(name);
  go.transform().SetPosition(Vector3(pos.x, pos.y, 0));
  go.transform().SetEulerZ(degrees);
  go.transform().SetLocalScale(Vector3(scale.x, scale.y, 1));
  return go;
}

// Throws when the paths are refused, so a mistake in a test's own shape stops the test instead of
// leaving a collider without it.
inline engine::PolygonCollider2D& AddPolygon(engine::GameObject& go,
                                             std::vector<std::vector<Vector2>> paths) {
  auto& c = go.AddComponent<engine::PolygonCollider2D>();
  auto result = c.SetPaths(std::move(paths));
  if (!result) throw std::runtime_error(result.error);
  return c;
}

// Runs counter-clockwise from the lower left corner. Tests compare GetPath with this list, so the
// order matters.
inline std::vector<Vector2> Square(float half, Vector2 c = {0, 0}) {
  return {{c.x - half, c.y - half},
          {c.x + half, c.y - half},
          {c.x + half, c.y + half},
          {c.x - half, c.y + half}};
}

// Null gives "none", so no test object should bear that name.
inline std::string NameOf(const engine::Collider2D* c) {
  return c ? c->gameObject().name() : std::string("none");
}

}  // namespace physics_test
