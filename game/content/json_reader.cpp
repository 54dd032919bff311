#include "game/content/json_reader.h"

#include "engine/platform/small_file.h"

namespace game {

Result<std::string> ReadTextFile(const std::string& path, size_t maxBytes) {
  // Only a regular file is read: a FIFO would block for ever, a device may never end.
  engine::SmallFile read = engine::ReadSmallFile(path, maxBytes);
  switch (read.status) {
    case engine::SmallFile::Status::Read:
      return std::move(read.text);
    case engine::SmallFile::Status::Missing:
      return ContentError{path, "", "cannot open the file"};
    case engine::SmallFile::Status::Refused:
      break;
  }
  if (read.systemError != 0) return ContentError{path, "", "cannot read the file: " + read.error};
  return ContentError{path, "", "is " + read.error};
}

}  // namespace game
