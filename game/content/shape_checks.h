// Shape checks shared by the loaders: a polygon must be a simple closed path with area.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

// Why `points` is no usable polygon, or nothing when it is one. At most 256 points.
std::optional<std::string> PolygonProblem(const std::vector<engine::Vector2>& points);

}  // namespace game
