// Work handed to the main thread: posted from any thread, run in the engine's input stage,
// before any game code of the frame (Start, Update, routines) runs.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

class MainThreadQueue {
 public:
  explicit MainThreadQueue(Engine& engine);
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Safe from any thread.
  void Post(std::function<void()> work);
  size_t pendingCount() const;

  // Main thread only: a pump runs in every input stage just before the queue is drained, so
  // work that a pump posts runs in the same frame.
  void AddPump(std::function<void()> pump);
  // Runs what was posted before the call, in posting order; work posted while it runs waits
  // for the next drain.
  void Drain();

 private:
  Engine& engine_;
  int hookId_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> pumps_;
};

}  // namespace engine
