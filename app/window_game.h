// `handline` on a desktop: the game in a window, from the first scene (the splash, the main
// menu...) as on a phone, or straight at a level with --level; at the frame-rate target, with
// sound; closing the window (or Quit) quits and saves the settings.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/options.h"

namespace engine {
class Engine;
}
namespace engine::backend {
class Window;
}

namespace app {

struct WindowHooks {
  // After each presented frame (window tests drive the mouse and stop the run here).
  std::function<void(engine::backend::Window&, engine::Engine&, int frame)> afterFrame;
};

// The exit code, or nullopt when no window could be opened (the reason is printed; the
// caller falls back to the headless demo).
std::optional<int> RunWindowGame(const Options& options, const std::filesystem::path& dataDir,
                                 const WindowHooks& hooks = {});

}  // namespace app
