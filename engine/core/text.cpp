#include "engine/core/text.h"

#include <cstdint>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there starts none.
size_t SequenceAt(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t extra;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + extra >= s.size()) return 0;  // cut short
  for (size_t k = 1; k <= extra; ++k) {
    auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return 0;
  return extra + 1;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceAt(text, i);
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

std::string Excerpt(std::string_view text, size_t maxChars) {
  size_t chars = 0, i = 0;
  while (i < text.size() && chars < maxChars) {
    size_t n = SequenceAt(text, i);
    i += n == 0 ? 1 : n;
    ++chars;
  }
  std::string out = ValidUtf8(text.substr(0, i));
  // A NUL would end the message wherever it is printed as a C string.
  for (size_t at = out.find('\0'); at != std::string::npos; at = out.find('\0', at + 2))
    out.replace(at, 1, "\\0");
  if (i >= text.size()) return out;
  return out + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine

namespace engine {

std::string TidyJsonError(std::string_view what) {
  std::string_view s = what;
  if (s.starts_with("[json.exception"))
    if (auto close = s.find("] "); close != std::string_view::npos) s.remove_prefix(close + 2);
  // The input is quoted after "last read: '" (a syntax error) or "parsing '" (a number
  // overflow); what follows the quote ("; expected ...") is the library's own text.
  for (std::string_view opener : {"last read: '", "parsing '"}) {
    auto open = s.find(opener);
    if (open == std::string_view::npos) continue;
    size_t begin = open + opener.size();
    size_t end = s.rfind("'; expected ");
    if (end == std::string_view::npos || end < begin) end = s.rfind('\'');
    if (end == std::string_view::npos || end < begin) break;
    return ValidUtf8(s.substr(0, begin)) + Excerpt(s.substr(begin, end - begin)) +
           ValidUtf8(s.substr(end));
  }
  return ValidUtf8(s);
}

}  // namespace engine
