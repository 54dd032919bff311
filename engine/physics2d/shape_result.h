// Outcome of setting a collider's shape: a bad shape is refused with a message and the
// collider keeps the shape it had.
#pragma once

#include <string>
#include <utility>

namespace engine {

struct ShapeResult {
  bool ok = true;
  std::string error;

  explicit operator bool() const { return ok; }

  static ShapeResult Ok() { return {}; }
  static ShapeResult Fail(std::string message) { return {false, std::move(message)}; }
};

}  // namespace engine
