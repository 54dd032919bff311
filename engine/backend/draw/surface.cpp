/*
 * Wraps a Cairo ARGB32 image as a movable object with pixel reads, PNG input and output, and a
 * comparison of two images. The Cairo surface and the renderer's state sit together in Impl, so
 * they move and die as one, and a real change of size replaces the first and drops the second.
 * Cairo stores colours premultiplied by alpha; At undoes that, and CompareImages works on its
 * results.
 */
#include "engine/backend/draw/surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/platform/atomic_file.h"

namespace engine::backend {

struct Surface::Impl {
  cairo_surface_t* surface = nullptr;
  std::shared_ptr<void> rendererState;
  // This body runs before the members are destroyed, so the Cairo reference goes before the
  // renderer's state.
  ~Impl() {
    if (surface) cairo_surface_destroy(surface);
  }
};

Surface::Surface(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
}
// Cairo draws straight into the caller's memory and does not free it. The size is not raised to 1
// here, and `stride` counts bytes, a multiple of 4 that covers the row: at least 400 for a width
// of 100.
Surface::Surface(uint8_t* pixels, int width, int height, int stride)
    : impl_(std::make_unique<Impl>()) {
  impl_->surface =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
}
Surface::Surface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from surface has
// no Impl, so its accessors must not be called.
Surface::~Surface() = default;
Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;

int Surface::width() const {
  return cairo_image_surface_get_width(impl_->surface);
}
int Surface::height() const {
  return cairo_image_surface_get_height(impl_->surface);
}
int Surface::stride() const {
  return cairo_image_surface_get_stride(impl_->surface);
}
const uint8_t* Surface::data() const {
  // Completes any pending drawing, so that the memory holds the current picture.
  cairo_surface_flush(impl_->surface);
  return cairo_image_surface_get_data(impl_->surface);
}
// The pointer is lent without a reference of its own, and a Resize to another size releases the
// surface behind it.
void* Surface::native() const {
  return impl_->surface;
}
std::shared_ptr<void>& Surface::rendererState() const {
  return impl_->rendererState;
}

void Surface::Resize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // Compared after raising to 1, so asking a 1 x 1 surface for 0 x 0 keeps its pixels and the
  // renderer's state.
  if (w == width() && h == height()) return;
  cairo_surface_destroy(impl_->surface);
  impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  impl_->rendererState.reset();  // what it knew of the old pixels
}

Rgba8 Surface::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
  const uint8_t* row = data() + static_cast<ptrdiff_t>(y) * stride();
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  uint32_t a = p >> 24;
  auto un = [a](uint32_t c) {
    // Divides the alpha out again, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. A clear pixel skips the division by zero, and a channel above its alpha is held at 255
    // instead of wrapping.
    return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
  };
  return {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), static_cast<uint8_t>(a)};
}

bool Surface::WritePng(const std::filesystem::path& path, std::string* error) const {
  // Encoded in memory, then written as every file of the program is.
  std::string png;
  cairo_status_t s = cairo_surface_write_to_png_stream(
      impl_->surface,
      [](void* out, const unsigned char* data, unsigned int length) {
        // Cairo hands the file over in pieces, so each is appended.
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  if (s != CAIRO_STATUS_SUCCESS) {
    if (error) *error = path.string() + ": cannot write PNG: " + cairo_status_to_string(s);
    return false;
  }
  FileWriteResult written = WriteFileAtomically(path, png);
  if (!written && error) *error = path.string() + ": cannot write PNG: " + written.error;
  return static_cast<bool>(written);
}

std::optional<Surface> Surface::ReadPng(const std::filesystem::path& path, std::string* error) {
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports failure through the status of a surface that still has to be destroyed, not
  // through a null pointer.
  if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
    if (error)
      *error = path.string() +
               ": cannot read PNG: " + cairo_status_to_string(cairo_surface_status(loaded));
    cairo_surface_destroy(loaded);
    return std::nullopt;
  }
  // Normalise to ARGB32 whatever the file held.
  auto impl = std::make_unique<Impl>();
  int w = cairo_image_surface_get_width(loaded), h = cairo_image_surface_get_height(loaded);
  impl->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(impl->surface);
  cairo_set_source_surface(cr, loaded, 0, 0);
  // Copies colour and alpha as they are instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(loaded);
  return Surface(std::move(impl));
}

ImageDifference CompareImages(const Surface& a, const Surface& b, int tolerance) {
  ImageDifference d;
  d.sameSize = a.width() == b.width() && a.height() == b.height();
  // The other fields stay zero here, so callers must look at `sameSize` before reading them as a
  // match.
  if (!d.sameSize) return d;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      Rgba8 p = a.At(x, y), q = b.At(x, y);
      // A pixel counts by its worst channel. Two pixels off by 3 and 10 at tolerance 5 give a
      // maximum of 10, one pixel over and a mean of 6.5.
      int m = std::max(
          {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      sum += m;
      d.maxChannelDelta = std::max(d.maxChannelDelta, m);
      if (m > tolerance) ++d.pixelsOverTolerance;
    }
  d.meanChannelDelta = sum / (static_cast<double>(a.width()) * a.height());
  return d;
}

}  // namespace engine::backend

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its font patterns, and the window system's libraries their connections,
// for the life of the process: caches, not leaks of ours, so the leak checker skips them in
// sanitized builds.
extern "C" const char* __lsan_default_suppressions() {
  // The leak checker finds this function by its name, so the name and C linkage must stay.
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libX11.so\n";
}
#endif
