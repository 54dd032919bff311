// `--screenshot DIR`: PNG frames of a headless run, every Nth frame and the last one, named by
// frame number (frame-00030.png) so that a folder sorts in playing order; and pictures a
// script asks for by name.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

inline constexpr int kDefaultScreenshotEvery = 30;

class ScreenshotWriter {
 public:
  // Makes the folder when missing; nullopt with `error` naming it when that fails.
  static std::optional<ScreenshotWriter> Make(const std::filesystem::path& dir, int every,
                                              std::string* error);

  // Call after each frame: writes it when it is due, and on the first call arranges for the
  // run's last frame to be written when the engine runs its quit listeners.
  void AfterFrame(engine::Engine& engine, int frame);

  // A script's "shot NAME": NAME.png of this frame (a checked plain name), besides the others.
  void WriteNamed(engine::Engine& engine, const std::string& name);

  static std::string FileName(int frame);
  int written() const { return state_->written; }
  const std::filesystem::path& lastFile() const { return state_->lastFile; }
  // The first write that failed (later frames are not tried), or empty.
  const std::string& error() const { return state_->error; }

 private:
  struct State {
    std::filesystem::path dir;
    int every = kDefaultScreenshotEvery;
    int lastFrame = 0;
    int lastWritten = 0;
    int written = 0;
    bool listening = false;
    std::filesystem::path lastFile;
    std::string error;
  };
  static void Write(State& s, engine::Engine& engine, int frame);
  static bool WriteFile(State& s, engine::Engine& engine, const std::filesystem::path& path);
  // Shared with the quit listener, which may run after this writer was moved.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace app
