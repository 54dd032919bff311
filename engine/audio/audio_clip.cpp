/*
 * Works out how long a sound file lasts from its container headers, without decoding any audio.
 * LoadAudioClip reads the whole file, up to a size limit, and hands the bytes to one of two
 * parsers chosen by extension. Each parser either sets the seconds and returns true, or sets a
 * short reason and returns false; the loader puts the path in front of that reason.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/small_file.h"

namespace engine {

namespace {

// Both formats store these numbers little-endian, so assembling the bytes by hand gives the same
// value on any host. The caller must have four readable bytes at p.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Length of a RIFF WAVE file from its "fmt " and "data" chunks.
bool WavLength(const std::vector<unsigned char>& b, float& seconds, std::string& why) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF WAVE file";
    return false;
  }
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = U32(&b[at + 4]);
    const unsigned char* id = &b[at];
    // The average bytes per second lie 8 bytes into the fmt body. A fmt body cut short leaves
    // byteRate at 0, which the data branch rejects before dividing.
    if (std::memcmp(id, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) byteRate = U32(&b[at + 8 + 8]);
    if (std::memcmp(id, "data", 4) == 0) {
      if (byteRate == 0) {
        why = "the data chunk comes before a usable fmt chunk";
        return false;
      }
      // A data size larger than what the file holds is cut to the bytes present. For example,
      // 88200 bytes at 176400 bytes per second last 0.5 s.
      size_t available = b.size() - (at + 8);
      seconds =
          static_cast<float>(std::min<size_t>(size, available)) / static_cast<float>(byteRate);
      return true;
    }
    at += 8 + size + (size & 1);
  }
  why = "no data chunk";
  return false;
}

// Length of an Ogg Vorbis file: the last page's granule position over the sample rate of the
// identification header.
bool OggLength(const std::vector<unsigned char>& b, float& seconds, std::string& why) {
  if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) {
    why = "not an Ogg file";
    return false;
  }
  const unsigned char* ident = nullptr;
  for (size_t i = 0; i + 16 < std::min<size_t>(b.size(), 512); ++i)
    if (b[i] == 1 && std::memcmp(&b[i + 1], "vorbis", 6) == 0) {
      ident = &b[i];
      break;
    }
  if (!ident) {
    why = "no Vorbis identification header";
    return false;
  }
  // The rate follows the type byte, "vorbis", a 4-byte version and the channel byte: 1 + 6 + 4 + 1
  // = 12. The search bound above keeps these four bytes inside the buffer.
  uint32_t rate = U32(ident + 12);
  if (rate == 0) {
    why = "sample rate 0";
    return false;
  }
  // Searches backwards, so the first match is the last page with room for its granule position,
  // the 8 bytes at offset 6.
  for (size_t i = b.size() - 4; i-- > 0;)
    if (std::memcmp(&b[i], "OggS", 4) == 0 && i + 14 <= b.size()) {
      uint64_t granule = U32(&b[i + 6]) | static_cast<uint64_t>(U32(&b[i + 10])) << 32;
      seconds = static_cast<float>(static_cast<double>(granule) / rate);
      return true;
    }
  why = "no final page";
  return false;
}

}  // namespace

AudioClipLoadResult LoadAudioClip(const std::filesystem::path& path) {
  SmallFile read = ReadSmallFile(path, kMaxClipBytes);
  if (read.status == SmallFile::Status::Missing)
    return {nullptr, path.string() + ": cannot be read"};
  if (read.status == SmallFile::Status::Refused)
    return {nullptr, path.string() + ": cannot be read (" + read.error + ")"};
  std::vector<unsigned char> bytes(read.text.begin(), read.text.end());
  float seconds = 0;
  std::string why;
  bool ok =
      path.extension() == ".ogg" ? OggLength(bytes, seconds, why) : WavLength(bytes, seconds, why);
  if (!ok) return {nullptr, path.string() + ": " + why};
  return {std::make_shared<const AudioClip>(path.stem().string(), path, seconds), {}};
}

}  // namespace engine
