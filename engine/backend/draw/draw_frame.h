// Draws a frame of the engine's model into a surface: the world through the main camera
// (sorting layers and orders), then the screen-space UI. The logical screen (Screen's size)
// is scaled onto the whole surface, so a HiDPI window passes a surface of its drawable size.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/draw/surface.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace engine::backend {

struct DrawStats {
  int worldItems = 0;  // renderers, lights and particle systems drawn
  int uiItems = 0;     // UI widgets drawn
};

// Draws the whole frame.
DrawStats DrawFrame(Engine& engine, Surface& surface);

// Pixels of a surface, from its top left.
struct SurfaceRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const SurfaceRect&) const = default;
};

struct FrameUpdate {
  bool changed = false;  // false: the surface already held this frame's picture
  bool whole = false;    // every pixel was drawn again
  // What was drawn again (the whole surface when `whole`), close rectangles joined: the
  // rectangles to show.
  std::vector<SurfaceRect> rects;
  DrawStats stats;  // the items drawn again
};

// Brings the surface to the model's current picture, the one DrawFrame would give, drawing
// again only where items changed since the last DrawFrame or UpdateFrame into this surface:
// the old and the new place of each item that moved, changed, came or went, with every
// item that meets them. The rest of the surface must still hold what that call drew. A
// change of the screen, the surface's size or the camera, or one that covers most of the
// screen, draws everything.
FrameUpdate UpdateFrame(Engine& engine, Surface& surface);

// How the renderer lays a label's text out in a box `width` canvas units wide: its lines and
// the advance of the widest, in the same units (for checks that a text fits its box).
struct TextLayout {
  std::vector<std::string> lines;
  double widest = 0;
};
TextLayout LayOutText(const Text& text, double width);

bool WritePng(const Surface& surface, const std::filesystem::path& path,
              std::string* error = nullptr);

// Draws the engine's current state at the screen size and writes it as a PNG.
bool SaveScreenshot(Engine& engine, const std::filesystem::path& path,
                    std::string* error = nullptr);

// Draws into `surface` in every frame's render stage while it lives (the window and the
// headless runner use this so the picture is the one of stage 7).
class FrameDrawer {
 public:
  FrameDrawer(Engine& engine, Surface& surface);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;
  // Frames drawn so far.
  int frames() const { return frames_; }

 private:
  Engine& engine_;
  int hookId_;
  int frames_ = 0;
};

}  // namespace engine::backend
