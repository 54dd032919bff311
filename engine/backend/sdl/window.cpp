#include "engine/backend/sdl/window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/service_overlay.h"
#include "engine/backend/sdl/audio_output.h"
#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/platform/input.h"
#include "engine/platform/touch_tracker.h"
#include "engine/render/screen.h"

namespace engine::backend {

namespace {
constexpr int kMouseFinger = 0;
using Clock = std::chrono::steady_clock;
}  // namespace

struct Window::Impl {
  Engine* engine = nullptr;
  WindowOptions options;
  SDL_Window* window = nullptr;
  // The picture of the game's screen, kept between frames: only what changed is drawn into
  // it, and only that is shown. Where the window's own pixels are laid out as Cairo's are,
  // it is drawn straight into them (`wrapped`); otherwise it has pixels of its own, and what
  // changed is copied over.
  std::unique_ptr<Surface> surface;
  const uint8_t* wrapped = nullptr;
  SDL_Surface* source = nullptr;  // `surface`'s own pixels as SDL sees them
  std::unique_ptr<AudioOutput> audio;
  SDL_Haptic* haptic = nullptr;
  TouchTracker tracker;
  std::map<SDL_FingerID, int> fingers;  // SDL finger -> our finger id
  int nextFinger = 1;
  bool mouseDown = false;
  bool pausedByWindow = false;
  bool quit = false;
  int frames = 0;
  int presented = 0, unchanged = 0, suspendedTurns = 0;
  // A window event that may have spoilt the shown pixels (or replaced them, as a resize
  // does) asks for the whole picture to be shown again.
  bool mustPresent = true;
  Clock::time_point opened;
  double firstFrameSeconds = 0;

  ~Impl() {
    audio.reset();
    if (haptic) SDL_HapticClose(haptic);
    if (source) SDL_FreeSurface(source);
    if (window) SDL_DestroyWindow(window);
    // The video system stays up for the life of the process: shutting it down unloads the
    // X libraries, and a later window would only load them again.
  }

  // The window's drawable size in pixels (its size in points times the display's density).
  void OutputSize(int& w, int& h) const {
    if (SDL_Surface* shown = SDL_GetWindowSurface(window)) {
      w = shown->w;
      h = shown->h;
    } else {
      SDL_GetWindowSize(window, &w, &h);
    }
  }

  // Whether the window's pixels are 32-bit words with red, green and blue where Cairo's
  // are, in rows Cairo can draw into.
  static bool SameLayout(const SDL_Surface& shown) {
    const Uint32 f = shown.format->format;
    return (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) &&
           !SDL_MUSTLOCK(&shown) && shown.pixels && shown.pitch % 4 == 0 &&
           reinterpret_cast<uintptr_t>(shown.pixels) % 4 == 0;
  }

  // The letterboxed picture in output pixels.
  SDL_Rect Viewport() const {
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    double k =
        std::min(static_cast<double>(ow) / options.width, static_cast<double>(oh) / options.height);
    int w = std::max(1, static_cast<int>(std::lround(options.width * k)));
    int h = std::max(1, static_cast<int>(std::lround(options.height * k)));
    return {(ow - w) / 2, (oh - h) / 2, w, h};
  }

  // Window coordinates (points) to the game's screen: logical pixels, origin bottom-left.
  Vector2 ToScreen(float wx, float wy) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    OutputSize(ow, oh);
    double density = ww > 0 ? static_cast<double>(ow) / ww : 1;
    SDL_Rect v = Viewport();
    double px = (wx * density - v.x) / v.w * options.width;
    double py = (wy * density - v.y) / v.h * options.height;
    return {static_cast<float>(px), static_cast<float>(options.height - py)};
  }
  Vector2 FingerToScreen(float nx, float ny) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    return ToScreen(nx * static_cast<float>(ww), ny * static_cast<float>(wh));
  }

  bool Suspended() const { return pausedByWindow && engine->applicationPaused(); }

  void SetPaused(bool paused) {
    if (paused == pausedByWindow) return;
    pausedByWindow = paused;
    if (paused) tracker.CancelAll();
    engine->QueueApplicationPause(paused);
  }

  void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Mapping a new window may hide and show it once; only focus and minimising count.
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(false);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) SetPaused(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        }
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            mustPresent = true;
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // The stand-ins' screens cover the game: their taps never reach it.
        if (ServiceOverlayShowing(*engine)) {
          TapServiceOverlay(
              *engine, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        }
        mouseDown = true;
        SDL_CaptureMouse(SDL_TRUE);
        tracker.Down(kMouseFinger,
                     ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        tracker.Move(kMouseFinger,
                     ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
          break;
        mouseDown = false;
        SDL_CaptureMouse(SDL_FALSE);
        tracker.Up(kMouseFinger,
                   ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN: {
        if (ServiceOverlayShowing(*engine)) {
          TapServiceOverlay(*engine, FingerToScreen(e.tfinger.x, e.tfinger.y));
          break;
        }
        int id = nextFinger++;
        fingers[e.tfinger.fingerId] = id;
        tracker.Down(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERMOTION:
        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end())
          tracker.Move(it->second, FingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
          tracker.Up(it->second, FingerToScreen(e.tfinger.x, e.tfinger.y));
          fingers.erase(it);
        }
        break;
      default:
        break;
    }
  }

  void Present() {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) {
      ++unchanged;  // nothing to show into (a window being torn down)
      return;
    }
    SDL_Rect v = Viewport();
    const bool direct = SameLayout(*shown);
    if (direct) {
      uint8_t* at = static_cast<uint8_t*>(shown->pixels) +
                    static_cast<ptrdiff_t>(v.y) * shown->pitch + static_cast<ptrdiff_t>(v.x) * 4;
      // New pixels, or an event that may have spoilt them: the bars are painted again and
      // the picture is drawn whole into a surface over them.
      if (mustPresent || !surface || wrapped != at || surface->width() != v.w ||
          surface->height() != v.h || surface->stride() != shown->pitch) {
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        surface = std::make_unique<Surface>(at, v.w, v.h, shown->pitch);
        wrapped = at;
      }
    } else {
      if (!surface || wrapped) surface = std::make_unique<Surface>(v.w, v.h);
      wrapped = nullptr;
      surface->Resize(v.w, v.h);
    }
    FrameUpdate update = UpdateFrame(*engine, *surface);
    if (!update.changed && !mustPresent) {
      ++unchanged;
      return;
    }
    ++presented;
    const bool whole = mustPresent || update.whole;
    if (direct)
      (void)surface->data();  // Cairo's drawing is in the pixels
    else if (!CopyToWindow(*shown, v, update, whole))
      return;
    if (whole) {
      SDL_UpdateWindowSurface(window);
      mustPresent = false;
      return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(update.rects.size());
    for (const SurfaceRect& r : update.rects) rects.push_back({v.x + r.x, v.y + r.y, r.w, r.h});
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  }

  // Copies what the frame drew from the picture's own pixels to the window's: all of it with
  // the bars when `whole`, else its rectangles. False when the window's pixels cannot take it.
  bool CopyToWindow(SDL_Surface& shown, const SDL_Rect& v, const FrameUpdate& update, bool whole) {
    const auto* pixels = surface->data();
    // Cairo's pixels are opaque 32-bit words with red, green and blue where an X window's
    // are: seen as the window's own format, a rectangle is copied row by row, not converted
    // pixel by pixel.
    const Uint32 shownFormat = shown.format->format;
    const Uint32 format =
        shownFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    if (!source || source->pixels != pixels || source->w != v.w || source->h != v.h ||
        source->format->format != format) {
      if (source) SDL_FreeSurface(source);
      source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), v.w, v.h, 32,
                                                  surface->stride(), format);
      if (source) SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    }
    if (!source) return false;
    if (whole) {
      SDL_FillRect(&shown, nullptr, SDL_MapRGB(shown.format, 0, 0, 0));  // the bars
      SDL_Rect to = v;
      SDL_BlitSurface(source, nullptr, &shown, &to);
      return true;
    }
    for (const SurfaceRect& r : update.rects) {
      SDL_Rect from{r.x, r.y, r.w, r.h}, to{v.x + r.x, v.y + r.y, r.w, r.h};
      SDL_BlitSurface(source, &from, &shown, &to);
    }
    return true;
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(Engine& engine, WindowOptions options, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  impl->opened = Clock::now();
  impl->engine = &engine;
  impl->options = std::move(options);
  // Touches stay touches; the mouse stays the mouse (no doubled events).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Frames are drawn on the CPU into the window's own pixels, and only the changed
  // rectangles are shown: no GPU driver, which would cost more memory (tens of MB) than the
  // whole game, and no copy of the whole frame when a corner of it changed.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail("cannot start the video system");
  impl->window = SDL_CreateWindow(impl->options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, impl->options.width, impl->options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) return fail("cannot open a window");
  if (!SDL_GetWindowSurface(impl->window)) return fail("cannot draw into the window");
  SDL_SetWindowMinimumSize(impl->window, impl->options.width / 4, impl->options.height / 4);

  auto& screen = engine.Subsystem<ScreenState>();
  screen.width = std::max(1, impl->options.width);
  screen.height = std::max(1, impl->options.height);
  if (impl->options.audio) impl->audio = std::make_unique<AudioOutput>(engine);

  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
    impl->haptic = SDL_HapticOpen(0);
    if (impl->haptic && SDL_HapticRumbleSupported(impl->haptic) &&
        SDL_HapticRumbleInit(impl->haptic) == 0) {
      SDL_Haptic* h = impl->haptic;
      DeviceServices::Of(engine).vibrateHook = [h] { SDL_HapticRumblePlay(h, 0.6f, 250); };
    } else if (impl->haptic) {
      SDL_HapticClose(impl->haptic);
      impl->haptic = nullptr;
    }
  }
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::PushMouse(MouseAction action, int x, int y) {
  SDL_Event e{};
  e.type = action == MouseAction::Down ? SDL_MOUSEBUTTONDOWN
           : action == MouseAction::Up ? SDL_MOUSEBUTTONUP
                                       : SDL_MOUSEMOTION;
  if (action == MouseAction::Move) {
    e.motion.windowID = SDL_GetWindowID(impl_->window);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.windowID = SDL_GetWindowID(impl_->window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = action == MouseAction::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void Window::PushFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(impl_->window);
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void Window::PushClose() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::ReadPresented(Surface& out) const {
  SDL_Surface* shown = SDL_GetWindowSurface(impl_->window);
  if (!shown) return false;
  out.Resize(shown->w, shown->h);
  auto* target = static_cast<cairo_surface_t*>(out.native());
  cairo_surface_flush(target);
  if (SDL_MUSTLOCK(shown)) SDL_LockSurface(shown);
  bool ok =
      SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                        SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(target),
                        cairo_image_surface_get_stride(target)) == 0;
  if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  cairo_surface_mark_dirty(target);
  return ok;
}

bool Window::audioAvailable() const {
  return impl_->audio && impl_->audio->available();
}

bool Window::suspended() const {
  return impl_->Suspended();
}

RunStats Window::stats() const {
  const Impl& w = *impl_;
  return {w.frames, w.presented, w.unchanged, w.suspendedTurns, w.firstFrameSeconds};
}

bool Window::Frame(float dt) {
  Impl& w = *impl_;
  const bool wasSuspended = w.Suspended();
  SDL_Event e;
  while (SDL_PollEvent(&e)) w.HandleEvent(e);
  if (w.options.stopRequested && w.options.stopRequested()) w.quit = true;
  if (w.quit) w.engine->RequestQuit();
  if (wasSuspended) {
    int fps = w.engine->clock().targetFrameRate;
    float frameTime = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    if (w.Suspended() || w.quit) {
      w.engine->PassRealTime(dt);
      ++w.suspendedTurns;
      return !w.quit;
    }
    // Back: the time away is real time only; this frame steps by one frame's time.
    w.engine->PassRealTime(static_cast<double>(dt) - frameTime);
    dt = frameTime;
  }
  InputState::Of(*w.engine).SetTouches(w.tracker.NextFrame());
  w.engine->Step(dt);
  if (w.audio) w.audio->Sync(*w.engine);
  w.Present();
  if (++w.frames == 1)
    w.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - w.opened).count();
  if (w.options.afterFrame) w.options.afterFrame(*w.engine, w.frames);
  return !w.quit && !w.engine->quitRequested();
}

RunStats Window::Run() {
  Impl& w = *impl_;
  auto last = Clock::now();
  float dt = 1.0f / 60.0f;
  while (Frame(dt)) {
    if (w.Suspended()) {
      // Nothing runs until an event comes; the wait ends now and then so that a stop
      // request is still seen.
      SDL_WaitEventTimeout(nullptr, 100);
      auto now = Clock::now();
      dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
      last = now;
      continue;
    }
    int fps = w.engine->clock().targetFrameRate;
    if (fps <= 0) {
      SDL_DisplayMode mode;
      int display = SDL_GetWindowDisplayIndex(w.window);
      fps =
          (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
              ? mode.refresh_rate
              : 60;
    }
    auto due = last + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
    auto now = Clock::now();
    dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  w.engine->NotifyQuit();
  return stats();
}

}  // namespace engine::backend
