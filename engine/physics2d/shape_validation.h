// Checks of collider shapes before they are taken: finite numbers, enough distinct
// vertices, no path crossing itself or another path, at most 1024 vertices in all (the
// checks compare every edge with every other).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::physics {

// Empty when the path is usable, else why it is not ("path 2: ...").
std::string CheckPath(const std::vector<Vector2>& path, int index);
// Every path on its own, then every pair of paths: they may touch at a point but not cross.
std::string CheckPaths(const std::vector<std::vector<Vector2>>& paths);

}  // namespace engine::physics
