/*
 * Saves frames of a run as PNG files in one folder. Make creates the folder and fills the shared
 * state; AfterFrame then writes frames at the interval, and its first call hooks the engine's quit
 * so that the last frame is saved too. The first failed write is kept and stops later ones.
 */
#include "app/screenshots.h"

#include <cstdio>
#include <system_error>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"

namespace app {

std::optional<ScreenshotWriter> ScreenshotWriter::Make(const std::filesystem::path& dir, int every,
                                                       std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    if (error)
      *error = "--screenshot " + dir.string() + ": cannot make the folder" +
               (ec ? ": " + ec.message() : std::string(": a file of that name is in the way"));
    return std::nullopt;
  }
  ScreenshotWriter writer;
  writer.state_->dir = dir;
  // Zero or a negative interval becomes 30, which also keeps the modulo in AfterFrame from
  // dividing by zero.
  writer.state_->every = every > 0 ? every : kDefaultScreenshotEvery;
  return writer;
}

std::string ScreenshotWriter::FileName(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", frame);
  return name;
}

void ScreenshotWriter::AfterFrame(engine::Engine& engine, int frame) {
  State& s = *state_;
  s.lastFrame = frame;
  if (!s.listening) {
    s.listening = true;
    // The listener holds a weak pointer, so it does not keep the state alive and does nothing once
    // the state is gone.
    std::weak_ptr<State> weak = state_;
    engine.AddQuitListener([weak, &engine] {
      auto state = weak.lock();
      // With an interval of 30, a run ending at frame 70 last wrote 60, so 70 is written here; one
      // ending at 60 adds nothing.
      if (state && state->lastFrame > state->lastWritten) Write(*state, engine, state->lastFrame);
    });
  }
  if (frame % s.every == 0) Write(s, engine, frame);
}

void ScreenshotWriter::Write(State& s, engine::Engine& engine, int frame) {
  if (WriteFile(s, engine, s.dir / FileName(frame))) s.lastWritten = frame;
}

void ScreenshotWriter::WriteNamed(engine::Engine& engine, const std::string& name) {
  // lastWritten is left alone, so a named picture of the final frame does not stand in for its
  // numbered one.
  WriteFile(*state_, engine, state_->dir / (name + ".png"));
}

bool ScreenshotWriter::WriteFile(State& s, engine::Engine& engine,
                                 const std::filesystem::path& path) {
  if (!s.error.empty()) return false;
  std::string why;
  if (!engine::backend::SaveScreenshot(engine, path, &why)) {
    s.error = why.empty() ? path.string() + ": cannot write" : why;
    return false;
  }
  s.lastFile = path;
  ++s.written;
  return true;
}

}  // namespace app
