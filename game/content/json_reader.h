// The content loaders' JSON reading: the engine's one reader (engine/core/json_reader.h),
// and reading a content file whole.
#pragma once

#include <string>

#include "engine/core/json_reader.h"
#include "game/content/content_error.h"

namespace game {

using engine::JsonReader;
using engine::ParseJsonText;

// Reads a whole file; a missing or unreadable file, a directory, or more than `maxBytes` is
// an error naming it.
constexpr size_t kMaxContentFileBytes = 16 * 1024 * 1024;
Result<std::string> ReadTextFile(const std::string& path, size_t maxBytes = kMaxContentFileBytes);

}  // namespace game
