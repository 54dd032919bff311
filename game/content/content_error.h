// The loaders' error and result types, shared with the engine's loaders.
#pragma once

#include "engine/core/content_error.h"

namespace game {

using engine::ContentError;
using engine::Result;

}  // namespace game
