// The engine: owns the scene objects, the frame, the clocks, routines, scenes and the log.
//
// One frame (Step), in this order:
//   1. time   2. input (pause/resume, input hooks: touches, button taps)
//   3. physics: fixed steps of game time, none while the time scale is 0
//   4. Start  5. Update  6. due routines and delayed calls  7. render hooks
//   8. end-of-frame waits  9. clean-up of destroyed objects, then a pending scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// dynamic_cast<T*>, with whether a class is a T remembered per class: a frame looks through
// every component for a few kinds, and a failed cast compares class names.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    // By the address of the class's type_info: one program, one address a class.
    thread_local std::unordered_map<const std::type_info*, bool> known;
    auto [it, fresh] = known.try_emplace(&typeid(*c), false);
    if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
    return it->second ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

enum class FrameStage { Input, FixedStep, Render };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code talks to: the most recently made one still alive.
  static Engine& current();
  static Engine* currentOrNull();

  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  SceneRegistry& scenes() { return scenes_; }

  // --- objects
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Marks for removal at the end of this frame (or `delay` seconds of game time later).
  void Destroy(GameObject& object, double delay = 0);
  void Destroy(Component& component, double delay = 0);
  // Keeps an object (and everything under it) alive across scene loads. Only root objects
  // can be kept; a child is refused with a log line.
  void DontDestroyOnLoad(GameObject& object);

  // Every active object with the tag, in creation order.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The first enabled component of type T on an active object, in creation order.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
        if (auto* t = ComponentAs<T>(c)) return t;
    return nullptr;
  }
  // Changes whenever FindObjectsOfType's answer may: a component added, enabled, disabled or
  // destroyed, an object activated or deactivated. Never the same value twice in a process,
  // so a cache keyed by it cannot mistake one engine's components for another's.
  uint64_t componentSetVersion() const { return componentSetVersion_; }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroyPending_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
        if (auto* t = ComponentAs<T>(c)) out.push_back(t);
    return out;
  }
  std::vector<GameObject*> RootObjects() const;
  size_t objectCount() const;

  // While a build is open, new components are awoken when the outermost build closes, in
  // the order they were added, so builders can set fields first (like an editor's data).
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // --- the frame
  // Runs one frame whose real duration was `realDeltaTime` seconds.
  void Step(float realDeltaTime);
  // Real time that passed without a frame (a suspended application): real-time waits see
  // it; game time, frame time and the frame count do not change.
  void PassRealTime(double seconds);

  // --- scenes
  Scene activeScene() const { return activeScene_; }
  // Requests a load at the end of this frame; false (with an error line) for an unknown scene.
  bool RequestSceneLoad(std::string_view name);
  bool RequestSceneLoad(int buildIndex);
  // The build index of the scene whose load was requested in this frame, or -1.
  int pendingSceneLoad() const { return pendingScene_; }
  // Loads a scene now, outside a frame (the program's first scene).
  bool LoadSceneNow(std::string_view name);
  int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

  // --- application
  // Pause and resume are delivered as OnApplicationPause in the next frame's input step.
  void QueueApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }
  int AddPauseListener(std::function<void(bool)> listener);
  void RemovePauseListener(int id);
  int AddQuitListener(std::function<void()> listener);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the quit listeners once (the settings store saves here).
  void NotifyQuit();

  // --- hooks for engine modules (physics, UI, renderers)
  int AddStageHook(FrameStage stage, std::function<void()> hook);
  void RemoveStageHook(int id);

  // A per-engine module, made on first use with T(Engine&) and destroyed with the engine
  // after every object is gone.
  template <class T>
  T& Subsystem() {
    auto it = subsystems_.find(std::type_index(typeid(T)));
    if (it != subsystems_.end()) return *static_cast<T*>(it->second.get());
    auto made = std::shared_ptr<T>(new T(*this));
    T& ref = *made;
    subsystems_.emplace(std::type_index(typeid(T)), made);
    subsystemOrder_.push_back(made);
    return ref;
  }
  template <class T>
  T* FindSubsystem() {
    auto it = subsystems_.find(std::type_index(typeid(T)));
    return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // --- routines (used through Component)
  Coroutine StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, Coroutine routine);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(Coroutine routine) const;
  void AddInvoke(Component& owner, std::string name, double seconds, std::function<void()> action);
  void CancelInvokes(const Component& owner, std::string_view name, bool allNames);
  bool HasInvoke(const Component& owner, std::string_view name) const;
  size_t pendingTaskCount() const;

  // --- used by GameObject and Component
  void OnComponentAdded(Component& component);
  void OnActivationChanged(GameObject& root, bool nowActive);
  void OnEnabledChanged(Component& component);

 private:
  struct Task;
  struct Hook {
    int id;
    FrameStage stage;
    std::function<void()> fn;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    bool isObject;
    double due;
  };

  void RunHooks(FrameStage stage);
  void RunStarts();
  void RunUpdates();
  void RunDueTasks();
  void RunEndOfFrame();
  void CleanUp();
  void RunPendingSceneLoad();
  void BuildScene(int index);
  void ResumeTask(Task& task);
  void RecordWait(Task& task);
  void CompactTasks();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ForgetUpdate(Component& component);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void Awaken(Component& component);
  void FlushAwakeQueue();

  Log log_;
  Clock clock_;
  SceneRegistry scenes_;
  Scene activeScene_;
  int pendingScene_ = -1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null slots until compaction
  bool componentsHaveGaps_ = false;
  // The live components that may have an Update of their own, in registry order: made again
  // from the registry when components came or went or were found to have none, so that a
  // frame does not look at every component for its Update.
  std::vector<Component*> updates_;
  bool updatesStale_ = true;
  uint64_t componentSetVersion_ = 0;
  void ComponentSetChanged();
  bool objectsHaveGaps_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> awakeQueue_;
  int buildDepth_ = 0;
  uint64_t nextComponentSeq_ = 1;

  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<Task>> tasks_;
  std::unordered_map<uint64_t, Task*> liveTasks_;
  uint64_t nextTaskId_ = 1;
  uint64_t endOfFrameSerial_ = 0;

  double fixedAccumulator_ = 0;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::vector<std::pair<int, std::function<void(const Scene&)>>> sceneLoadedListeners_;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners_;
  std::vector<std::pair<int, std::function<void()>>> quitListeners_;
  int nextListenerId_ = 1;
  std::vector<bool> pauseQueue_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;

  std::unordered_map<std::type_index, std::shared_ptr<void>> subsystems_;
  std::vector<std::shared_ptr<void>> subsystemOrder_;
  Engine* previousCurrent_ = nullptr;
};

// Game-facing object calls on the current engine.
GameObject& NewGameObject(std::string name, Transform* parent = nullptr);
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject& object, double delay = 0);
void Destroy(Component& component, double delay = 0);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType() {
  return Engine::current().FindObjectOfType<T>();
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
