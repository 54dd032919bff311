// The shipped content for tests that play particular levels. The list is ordered by
// measured difficulty, so such tests find their level by its file name, not its place.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/content/game_content.h"

namespace test_support {

inline game::GameContentRef ShippedContent() {
  auto loaded = game::SharedGameContent();
  return loaded ? loaded.value() : nullptr;
}

// The index of the level file of that name in the level list; a test failure when absent.
inline int ShippedLevelIndex(const std::string& file) {
  const auto content = ShippedContent();
  if (content) {
    const auto& levels = content->levels;
    for (size_t i = 0; i < levels.size(); ++i)
      if (std::filesystem::path(levels[i]->file).filename() == file) return static_cast<int>(i);
  }
  ADD_FAILURE() << file << " is not in the level list";
  return 0;
}

}  // namespace test_support
