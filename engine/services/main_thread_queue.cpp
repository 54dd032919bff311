#include "engine/services/main_thread_queue.h"

#include "engine/core/engine.h"

namespace engine {

MainThreadQueue::MainThreadQueue(Engine& engine) : engine_(engine) {
  hookId_ = engine_.AddStageHook(FrameStage::Input, [this] {
    for (size_t i = 0; i < pumps_.size(); ++i) {
      auto pump = pumps_[i];  // a pump may add pumps
      pump();
    }
    Drain();
  });
}

MainThreadQueue::~MainThreadQueue() {
  engine_.RemoveStageHook(hookId_);
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(work));
}

size_t MainThreadQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return posted_.size();
}

void MainThreadQueue::AddPump(std::function<void()> pump) {
  if (pump) pumps_.push_back(std::move(pump));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(posted_);
  }
  for (auto& w : work) w();
}

}  // namespace engine
