// Level selection. The screen itself is built with the front end; the selected level index
// is the one value that level play and the front end share.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class LevelSelection : public engine::Component {
 public:
  // 0-based index of the selected level; the label shows it + 1, event names show it as is.
  static inline int32_t LevelNo = 0;
};

}  // namespace game
