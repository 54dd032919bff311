#include "game/content/json_reader.h"

#include <filesystem>
#include <fstream>

namespace game {

Result<std::string> ReadTextFile(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return ContentError{path, "", "is a directory, not a file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return ContentError{path, "", "cannot open the file"};
  // Read in pieces up to the cap: a device such as /dev/zero never ends.
  std::string text;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes)
      return ContentError{path, "",
                          "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB"};
  }
  if (in.bad()) return ContentError{path, "", "cannot read the file"};
  return text;
}

}  // namespace game
