// Writes a whole file so that a crash leaves either the old or the new content, never a mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a temporary file beside `file`, flushes it and renames it over `file`; on failure
// the old file stays and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error);

}  // namespace engine
