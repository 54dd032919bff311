// Text that comes from outside (file contents, names in a script, flag values) on its way
// into log lines, error messages and reports: made valid UTF-8 and cut to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// `text` with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// For quoting outside input in a message: valid UTF-8, at most `maxChars` characters, with
// "..." and the full byte count in place of the rest ("aaaa... (10485760 bytes)"); a NUL byte
// is shown as \0.
constexpr size_t kExcerptChars = 40;
std::string Excerpt(std::string_view text, size_t maxChars = kExcerptChars);

}  // namespace engine

namespace engine {

// A JSON library error message made fit for a player: without the library's
// "[json.exception.parse_error.101] " tag, and with the input it quotes cut to an excerpt.
std::string TidyJsonError(std::string_view what);

}  // namespace engine
