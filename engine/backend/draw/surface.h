// An image that frames are drawn into: 32-bit pixels in memory, written out as PNG for
// headless screenshots and uploaded as a texture by the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::backend {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Surface {
 public:
  // Sizes below 1 are raised to 1.
  Surface(int width, int height);
  // A surface over pixels that someone else owns (a window's own) in the layout `data()`
  // describes; they must outlive it. Resize gives it pixels of its own.
  Surface(uint8_t* pixels, int width, int height, int stride);
  ~Surface();
  Surface(Surface&&) noexcept;
  Surface& operator=(Surface&&) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const;
  int height() const;
  // Bytes per row of `data()`: premultiplied ARGB in native-endian 32-bit words (B, G, R, A
  // bytes on little-endian machines).
  int stride() const;
  const uint8_t* data() const;
  // Resizes (contents are lost) when the size differs.
  void Resize(int width, int height);

  // The straight-alpha colour at a pixel; transparent black outside the image.
  Rgba8 At(int x, int y) const;

  // Writes a PNG; false with a reason naming the file when it fails.
  bool WritePng(const std::filesystem::path& path, std::string* error = nullptr) const;
  static std::optional<Surface> ReadPng(const std::filesystem::path& path,
                                        std::string* error = nullptr);

  // The Cairo image surface (cairo_surface_t*), for the backend's own drawing code.
  void* native() const;
  // The renderer's state that lives with this surface (its cached sprite images).
  std::shared_ptr<void>& rendererState() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  explicit Surface(std::unique_ptr<Impl> impl);
};

// How far two images differ: per channel, in 0..255 steps.
struct ImageDifference {
  bool sameSize = false;
  int maxChannelDelta = 0;
  long pixelsOverTolerance = 0;
  double meanChannelDelta = 0;
};
ImageDifference CompareImages(const Surface& a, const Surface& b, int tolerance);

}  // namespace engine::backend
