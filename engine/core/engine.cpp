/*
 * Runs the whole life of a scene: it registers objects and components, calls their hooks in a
 * fixed order each frame, resumes routines and delayed calls, and frees what was destroyed. Step
 * drives everything from time to clean-up, and a requested scene load comes last. Hooks may change
 * the scene while lists are being walked, so destruction is queued, freed slots are set to null
 * and finished tasks are only marked; the compacting passes remove them later. Objects and
 * components remember their index in the registries, which must be renewed after each compaction.
 * The game-facing functions at the end act on the current engine.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// The engine that the free functions act on. Step, LoadSceneNow and the destructor set it for
// their duration, so hooks reach the engine that is running them.
Engine* g_current = nullptr;
// Timed waits compare accumulated float steps; this absorbs their rounding so that a 3 s wait
// at 50 frames per second resumes after 150 frames, not 151.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// One routine or one delayed call. The raw owner pointer serves to match tasks to a component;
// whether that component still exists is read from ownerToken. Stopping a task only sets finished
// and drops it from liveTasks_, while the Task itself stays in tasks_ until CompactTasks, so loops
// by index keep their places.
struct Engine::Task {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<char> ownerToken;
  Routine::Handle handle;        // a routine, or
  std::function<void()> action;  // a delayed call
  std::string name;              // the delayed call's name
  Wait wait;
  int waitFrame = 0;
  double waitStartGame = 0;
  double waitStartReal = 0;
  uint64_t eofSerial = 0;
  bool finished = false;

  // StartRoutine drops a routine with an empty handle before it is listed, so a listed task
  // without a handle is a delayed call.
  bool isInvoke() const { return !handle; }
};

Engine::Engine() {
  // Remembers the engine that was current, so that one can take over again when this one goes.
  previousCurrent_ = g_current;
  g_current = this;
  ComponentSetChanged();
}

Engine::~Engine() {
  Engine* saved = g_current;
  g_current = this;
  // Everything goes as in a final scene unload: hooks first, then memory.
  // Hooks may make or destroy objects while the engine goes; take roots until none is left
  // (a few rounds at most, so a hook that always makes a new object cannot hold it up).
  std::vector<GameObject*> roots = RootObjects();
  for (int round = 0; round < 8 && !roots.empty(); ++round, roots = RootObjects()) {
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
      if (GameObject* o = r.get()) DestroyNow(*o);
    // DestroyNow leaves null slots and finds objects by registryIndex_, so the list is closed up
    // and renumbered before the next round.
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
  }
  // The handles do not free their coroutine frames by themselves, so frames still suspended here
  // are destroyed by hand.
  for (auto& t : tasks_)
    if (t->handle) t->handle.destroy();
  tasks_.clear();
  liveTasks_.clear();
  objects_.clear();
  components_.clear();
  updates_.clear();
  // Subsystems go in reverse of subsystemOrder_, so a later one can still use an earlier one while
  // it is torn down.
  for (auto it = subsystemOrder_.rbegin(); it != subsystemOrder_.rend(); ++it) it->reset();
  subsystems_.clear();
  // If this engine was the current one, the engine before it comes back; otherwise whichever was
  // current stays so.
  g_current = (saved == this) ? previousCurrent_ : saved;
}

Engine& Engine::current() {
  // Needs a living engine, as the pointer is not checked; currentOrNull is for callers that may
  // run without one.
  return *g_current;
}
Engine* Engine::currentOrNull() {
  return g_current;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  go.registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go.transform_ = &go.AddComponent<Transform>();
  if (parent) {
    // The link is made on both sides directly, and the active state is copied without hooks.
    // Components added afterwards under an inactive parent therefore wait for activation before
    // their Awake.
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  return go;
}

GameObject& Engine::Instantiate(const Template& source, Transform* parent) {
  BuildScope build(*this);
  return source.Build(parent);
}

GameObject& Engine::Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  // The scope outlives the placement below, so Awake sees the root at its final position instead
  // of where the template built it. Inside another open build, Awake waits for the outermost one
  // to close.
  BuildScope build(*this);
  GameObject& root = source.Build(parent);
  root.transform().SetPositionAndRotation(position, rotation);
  return root;
}

void Engine::Destroy(GameObject& object, double delay) {
  if (delay > 0) {
    // The due time is on the game clock, so a time scale of 0 holds the destruction back. The Ref
    // lets CleanUp notice a target that went earlier by another way.
    delayedDestroys_.push_back({Ref<Object>(&object), true, clock_.time + delay});
    return;
  }
  // A second call for the same object, or one for a child of an object already going, queues
  // nothing.
  if (object.destroyPending_) return;
  // The whole subtree stops taking part now (no Start or Update); it goes at clean-up.
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  ComponentSetChanged();
  // Only the root is queued, because DestroyNow collects the subtree afresh.
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component, double delay) {
  if (dynamic_cast<Transform*>(&component)) {
    log_.Error("Destroying the transform component is not permitted; destroy the object instead");
    return;
  }
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(&component), false, clock_.time + delay});
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  ComponentSetChanged();
  componentDestroyQueue_.emplace_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    log_.Error("DontDestroyOnLoad only works for root objects: " + object.name());
    return;
  }
  object.persistent_ = true;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->transform().parent()) out.push_back(o.get());
  return out;
}

size_t Engine::objectCount() const {
  return static_cast<size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
  ++engine_.buildDepth_;
}
Engine::BuildScope::~BuildScope() {
  // Only the outermost scope flushes. The depth is already 0 by then, so components added from an
  // Awake during the flush are awoken at once instead of being queued.
  if (--engine_.buildDepth_ == 0) engine_.FlushAwakeQueue();
}

// Enters a new component in the registry, the list awaiting Start and, if its object is active,
// the way to Awake. It is queued for Start even on an inactive object, where RunStarts keeps it
// waiting until it can run.
void Engine::OnComponentAdded(Component& c) {
  c.creationSeq_ = nextComponentSeq_++;
  c.registryIndex_ = components_.size();
  components_.push_back(&c);
  updatesStale_ = true;
  ComponentSetChanged();
  pendingStart_.emplace_back(&c);
  if (!c.gameObject_->activeInHierarchy_) return;  // awoken when first activated
  if (buildDepth_ > 0) {
    awakeQueue_.emplace_back(&c);
  } else {
    Awaken(c);
  }
}

// May be called repeatedly: awoken_ lets Awake run once in a component's life, and onEnableCalled_
// lets OnEnable run once per enabling. A disabled component on an active object still gets Awake,
// but no OnEnable until it is switched on.
void Engine::Awaken(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have deactivated the object, disabled or destroyed the component.
  if (c.enabled_ && !c.onEnableCalled_ && c.gameObject_->activeInHierarchy_ && !c.destroyPending_) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
}

void Engine::FlushAwakeQueue() {
  // Awake may add components (awoken at once now that no build is open) or open a build.
  for (size_t i = 0; i < awakeQueue_.size(); ++i) {
    // The entry is a Ref, so a component freed by an earlier Awake reads as null and is passed
    // over. One whose object was deactivated meanwhile is left for its next activation.
    Component* c = awakeQueue_[i].get();
    if (c && c->gameObject_->activeInHierarchy_) Awaken(*c);
  }
  awakeQueue_.clear();
}

void Engine::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children_) CollectSubtree(child->gameObject(), out);
}

void Engine::OnActivationChanged(GameObject& root, bool nowActive) {
  ComponentSetChanged();
  std::vector<GameObject*> changed;
  // Only objects whose own flag allows it follow the parent's change.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    bool parentActive =
        !o.transform().parent() || o.transform().parent()->gameObject().activeInHierarchy_;
    bool now = o.activeSelf_ && parentActive;
    // An unchanged object ends the walk of its branch. If a parent is switched on while its
    // child's own flag is off, the child stays inactive and nothing below it is visited.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    changed.push_back(&o);
    for (Transform* child : o.transform().children_) walk(child->gameObject());
  };
  walk(root);
  // Hooks start only after the whole subtree has its new flags, so a hook that looks at a parent
  // or child sees the final state.
  for (GameObject* o : changed) {
    // Index loop: hooks may add components to the object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (nowActive) {
        if (!o->activeInHierarchy_) break;  // a hook deactivated it again
        if (buildDepth_ > 0 && !c.awoken_) {
          awakeQueue_.emplace_back(&c);
        } else {
          Awaken(c);
        }
      } else {
        if (c.onEnableCalled_) {
          c.onEnableCalled_ = false;
          c.OnDisable();
        }
        // Deactivation ends routines but leaves delayed calls pending, since StopRoutinesOf passes
        // over them.
        StopRoutinesOf(c);
      }
    }
  }
}

// Unlike deactivating the object, disabling a component does not stop its routines; they go on in
// RunDueTasks, which does not look at enabled_.
void Engine::OnEnabledChanged(Component& c) {
  ComponentSetChanged();
  if (!c.gameObject_->activeInHierarchy_) return;
  if (c.enabled_) {
    if (!c.awoken_ && buildDepth_ > 0) return;  // the build's flush enables it
    Awaken(c);
  } else if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
}

// ---------------------------------------------------------------- the frame

void Engine::Step(float realDeltaTime) {
  Engine* saved = g_current;
  g_current = this;

  // 1. Time.
  float real = std::isfinite(realDeltaTime) && realDeltaTime > 0 ? realDeltaTime : 0.0f;
  // Game time moves by at most kMaxDeltaTime in one step, so a long stall does not make the game
  // leap, while realtimeSinceStartup below takes the full time. A negative or non-finite step
  // counts as 0 but still advances frameCount.
  clock_.unscaledDeltaTime = std::min(real, Clock::kMaxDeltaTime);
  clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += clock_.unscaledDeltaTime;
  clock_.realtimeSinceStartup += real;
  ++clock_.frameCount;

  // 2. Input: application pause and resume, then the input hooks (touches, button taps).
  std::vector<bool> pauses;
  // Swapping the queue out leaves a pause queued by one of these hooks for the next frame.
  pauses.swap(pauseQueue_);
  for (bool p : pauses) {
    // A notice that repeats the present state is dropped. True, true, false in one frame gives one
    // pause followed by one resume.
    if (p == paused_) continue;
    paused_ = p;
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->awoken_ && c->gameObject_->activeInHierarchy_) c->OnApplicationPause(p);
    }
    // Listeners are called from a copy, so one may add or remove listeners while it runs.
    auto listeners = pauseListeners_;
    for (auto& [id, fn] : listeners) fn(p);
  }
  RunHooks(FrameStage::Input);

  // 3. Physics in fixed steps of game time.
  if (clock_.timeScale > 0) {
    // The remainder carries over to later frames. With a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01, and another 0.05 then makes 0.06 and runs three. The epsilon may
    // leave the remainder a hair below zero.
    fixedAccumulator_ += clock_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= clock_.fixedDeltaTime) {
      fixedAccumulator_ -= clock_.fixedDeltaTime;
      RunHooks(FrameStage::FixedStep);
    }
  }

  // The order matters: Start comes before Updates so that a component can have both in its first
  // frame, and tasks see what Update did. Destruction waits until after drawing, and a scene load
  // until the old frame is fully cleaned up.
  RunStarts();                   // 4.
  RunUpdates();                  // 5.
  RunDueTasks();                 // 6.
  RunHooks(FrameStage::Render);  // 7.
  RunEndOfFrame();               // 8.
  CleanUp();                     // 9.
  RunPendingSceneLoad();

  // With no current engine before the step, this one stays current afterwards.
  g_current = saved ? saved : this;
}

// Moves only the real clock. Game time and frameCount stay put, so a wait in real seconds that
// runs out meanwhile resumes in the next Step.
void Engine::PassRealTime(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) clock_.realtimeSinceStartup += seconds;
}

void Engine::RunHooks(FrameStage stage) {
  // A hook may add or remove hooks: the stage runs the hooks it had when it began, minus any
  // removed on the way, without skipping one when an earlier one goes.
  std::vector<int> ids;
  for (const Hook& h : hooks_)
    if (h.stage == stage) ids.push_back(h.id);
  for (int id : ids) {
    auto it =
        std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    // The function is copied because the hook may remove itself or add others, either of which can
    // disturb the stored one while it runs.
    auto fn = it->fn;
    fn();
  }
}

void Engine::RunStarts() {
  // Those still waiting (on an inactive object, say) move up in place: most frames start
  // nothing and keep the same list.
  size_t kept = 0;
  // The size is read afresh on each turn, so a component added by a Start can itself start in this
  // same frame. As kept never passes i, moving an entry up overwrites only slots already visited.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || c->destroyPending_ || c->gameObject_->destroyPending_) continue;
    if (c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
      // Set before the call, so that Start runs at most once per component.
      c->started_ = true;
      c->Start();
    } else {
      if (kept != i) pendingStart_[kept] = pendingStart_[i];
      ++kept;
    }
  }
  pendingStart_.resize(kept);
}

void Engine::RunUpdates() {
  // The list is rebuilt only when marked stale. Components whose Update proved to be the empty
  // default are left out from then on.
  if (updatesStale_) {
    updates_.clear();
    for (Component* c : components_)
      if (c && !c->noOwnUpdate_) {
        c->updateIndex_ = updates_.size();
        updates_.push_back(c);
      }
    updatesStale_ = false;
  }
  // Those added by an Update wait for the next frame; one destroyed meanwhile is forgotten.
  const size_t n = updates_.size();
  for (size_t i = 0; i < n && i < updates_.size(); ++i) {
    Component* c = updates_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ &&
        !c->destroyPending_ && !c->gameObject_->destroyPending_) {
      c->Update();
      // The base Update has just set the flag; the component leaves the list at the next rebuild
      // rather than during this walk.
      if (c->noOwnUpdate_) updatesStale_ = true;
    }
  }
}

void Engine::ForgetUpdate(Component& c) {
  // A component dropped in a rebuild keeps its old updateIndex_, which may now belong to another,
  // and one never listed has SIZE_MAX. Hence both the range and the pointer are checked before the
  // slot is cleared.
  if (c.updateIndex_ < updates_.size() && updates_[c.updateIndex_] == &c)
    updates_[c.updateIndex_] = nullptr;
  updatesStale_ = true;
  ComponentSetChanged();
}

void Engine::ComponentSetChanged() {
  // The counter is shared by all engines in the program, so a version number taken by one is not
  // handed to another. Relaxed order is enough, since only the uniqueness of the number matters.
  static std::atomic<uint64_t> next{1};
  componentSetVersion_ = next.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------- routines and delayed calls

Coroutine Engine::StartRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject_->activeInHierarchy_) {
    log_.Error("Coroutine couldn't be started because the game object '" +
               owner.gameObject_->name() + "' is inactive!");
    return {};
  }
  auto task = std::make_unique<Task>();
  task->id = nextTaskId_++;
  task->owner = &owner;
  task->ownerToken = owner.livenessToken();
  task->handle = routine.Release();
  if (!task->handle) return {};
  Task& t = *task;
  // The list owns the task through a pointer, so the reference t stays good if the routine starts
  // others and the vector grows.
  tasks_.push_back(std::move(task));
  liveTasks_[t.id] = &t;
  Coroutine handle(t.id);
  // The routine runs at once up to its first wait, before the caller gets the handle. If it
  // finishes in that run, the handle returned already reads as not running.
  ResumeTask(t);
  return handle;
}

// After each run the task has been stopped, is done, or waits again. A finished frame is not
// destroyed here; CompactTasks does that.
void Engine::ResumeTask(Task& task) {
  task.handle.resume();
  if (task.finished) return;  // stopped from inside itself
  if (task.handle.done()) {
    task.finished = true;
    liveTasks_.erase(task.id);
    return;
  }
  RecordWait(task);
}

// Copies what the routine asked for and stamps the frame, both clocks and the end-of-frame serial.
// Each kind of wait is measured from these stamps, so a new wait starts at the time of the resume,
// not at the moment the last one fell due.
void Engine::RecordWait(Task& task) {
  task.wait = task.handle.promise().wait;
  task.waitFrame = clock_.frameCount;
  task.waitStartGame = clock_.time;
  task.waitStartReal = clock_.realtimeSinceStartup;
  task.eofSerial = endOfFrameSerial_;
}

void Engine::StopRoutine(Component& owner, Coroutine routine) {
  auto it = liveTasks_.find(routine.id());
  // Only the component that started a routine can stop it. An unknown or finished id, or that of a
  // delayed call, is ignored.
  if (it == liveTasks_.end() || it->second->owner != &owner || it->second->isInvoke()) return;
  it->second->finished = true;
  liveTasks_.erase(it);
}

void Engine::StopRoutinesOf(const Component& owner) {
  for (auto& t : tasks_) {
    if (t->finished || t->owner != &owner || t->isInvoke()) continue;
    t->finished = true;
    liveTasks_.erase(t->id);
  }
}

bool Engine::IsRoutineRunning(Coroutine routine) const {
  return liveTasks_.count(routine.id()) > 0;
}

void Engine::AddInvoke(Component& owner, std::string name, double seconds,
                       std::function<void()> action) {
  auto task = std::make_unique<Task>();
  task->id = nextTaskId_++;
  task->owner = &owner;
  task->ownerToken = owner.livenessToken();
  task->action = std::move(action);
  task->name = std::move(name);
  // A negative delay becomes 0. Even then the call does not run in the current frame, because
  // RunDueTasks needs a later frameCount than the one stamped here.
  task->wait = {WaitKind::GameSeconds, std::max(0.0, seconds), 0};
  task->waitFrame = clock_.frameCount;
  task->waitStartGame = clock_.time;
  task->waitStartReal = clock_.realtimeSinceStartup;
  liveTasks_[task->id] = task.get();
  tasks_.push_back(std::move(task));
}

void Engine::CancelInvokes(const Component& owner, std::string_view name, bool allNames) {
  for (auto& t : tasks_) {
    if (t->finished || t->owner != &owner || !t->isInvoke()) continue;
    // With allNames set the name is ignored; otherwise every pending call of that name goes, not
    // just the first.
    if (!allNames && t->name != name) continue;
    t->finished = true;
    liveTasks_.erase(t->id);
  }
}

bool Engine::HasInvoke(const Component& owner, std::string_view name) const {
  for (const auto& t : tasks_)
    if (!t->finished && t->owner == &owner && t->isInvoke() && t->name == name) return true;
  return false;
}

size_t Engine::pendingTaskCount() const {
  return liveTasks_.size();
}

void Engine::RunDueTasks() {
  // Tasks added during the pass lie beyond n and wait for a later frame.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *tasks_[i];
    if (t.finished) continue;
    // The owner was freed without this task being stopped, so it is dropped without running.
    if (t.ownerToken.expired()) {
      t.finished = true;
      liveTasks_.erase(t.id);
      continue;
    }
    if (clock_.frameCount <= t.waitFrame) continue;  // every wait resumes in a later frame
    bool due = false;
    switch (t.wait.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        due = true;
        break;
      // Left to RunEndOfFrame, which comes after the render hooks.
      case WaitKind::EndOfFrame:
        break;
      case WaitKind::GameSeconds:
        due = clock_.time - t.waitStartGame + kTimeEpsilon >= t.wait.seconds;
        break;
      case WaitKind::RealSeconds:
        due = clock_.realtimeSinceStartup - t.waitStartReal + kTimeEpsilon >= t.wait.seconds;
        break;
      case WaitKind::Routine:
        // An id missing from liveTasks_ means that the routine finished or was stopped, and either
        // frees the waiter. If the awaited routine stands earlier in the list and ends in this
        // pass, the waiter resumes in the same frame.
        due = liveTasks_.count(t.wait.routineId) == 0;
        break;
    }
    if (!due) continue;
    if (t.isInvoke()) {
      // The call is retired and its action moved out before it runs, so the action may schedule
      // its own name again without being mistaken for the old call, and IsInvoking no longer
      // counts this one.
      t.finished = true;
      liveTasks_.erase(t.id);
      auto action = std::move(t.action);
      if (action) action();
    } else {
      ResumeTask(t);
    }
  }
  CompactTasks();
}

void Engine::RunEndOfFrame() {
  // A wait is due only if stamped with a lower serial. If this pass raises it from 4 to 5, a wait
  // recorded during Update holds 4 and resumes; a routine that waits again from here is stamped 5
  // and resumes at 6.
  uint64_t serial = ++endOfFrameSerial_;
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *tasks_[i];
    if (t.finished || t.wait.kind != WaitKind::EndOfFrame || t.eofSerial >= serial) continue;
    if (t.ownerToken.expired()) {
      t.finished = true;
      liveTasks_.erase(t.id);
      continue;
    }
    ResumeTask(t);
  }
  CompactTasks();
}

void Engine::CompactTasks() {
  // The partition is stable so that the remaining tasks keep running in the order they were added.
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(),
                                    [](const std::unique_ptr<Task>& t) { return !t->finished; });
  for (auto it = keep; it != tasks_.end(); ++it)
    if ((*it)->handle) (*it)->handle.destroy();
  tasks_.erase(keep, tasks_.end());
}

// ---------------------------------------------------------------- clean-up and scenes

void Engine::CleanUp() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    if (!d.target) {
      // The index stays where it is after an erase, because the next entry has moved into this
      // place.
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else if (clock_.time + kTimeEpsilon >= d.due) {
      Object* target = d.target.get();
      bool isObject = d.isObject;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      // The Ref holds only the common base, so the flag stored with it decides which type to cast
      // back to. Destroy then queues the target, and the loop below frees it in this same
      // clean-up.
      if (isObject) {
        Destroy(*static_cast<GameObject*>(target));
      } else {
        Destroy(*static_cast<Component*>(target));
      }
    } else {
      ++i;
    }
  }
  // Hooks run here may destroy more; loop until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queues are swapped out so that hooks can add to them during the walk; the outer loop
    // picks those up. An entry already freed with its parent reads as null.
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs)
      if (GameObject* o = r.get()) DestroyNow(*o);
  }
  if (componentsHaveGaps_) {
    // Closing the gaps waits until the hooks above are done, and the renumbering keeps
    // components_[c.registryIndex_] pointing at c, which destruction relies on.
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    componentsHaveGaps_ = false;
  }
  if (objectsHaveGaps_) {
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
    objectsHaveGaps_ = false;
  }
  CompactTasks();
}

// OnDisable comes before OnDestroy, and a component that was never awoken gets neither. Unlike
// deactivation, this cancels delayed calls as well as routines.
void Engine::DestroyComponentNow(Component& c) {
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  StopRoutinesOf(c);
  CancelInvokes(c, {}, true);
  components_[c.registryIndex_] = nullptr;
  componentsHaveGaps_ = true;
  ForgetUpdate(c);
  // Taken now because c no longer exists after the erase below.
  GameObject& owner = *c.gameObject_;
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // frees it; its handles read absent from here on
  owner.ComponentsChanged();
}

void Engine::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // All OnDisable calls in the subtree come before the first OnDestroy, and memory goes only after
  // both passes, so these hooks can still reach the other objects of the subtree.
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
      c->destroyPending_ = true;
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  // OnDestroy may have reparented things; collect again what actually goes.
  subtree.clear();
  CollectSubtree(object, subtree);
  // Unlinks the root from a parent that survives, whose child list would otherwise keep a pointer
  // to freed memory.
  object.transform().DetachFromParent();
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      StopRoutinesOf(*c);
      CancelInvokes(*c, {}, true);
      components_[c->registryIndex_] = nullptr;
      ForgetUpdate(*c);
    }
    componentsHaveGaps_ = true;
  }
  // Children first, so no transform outlives its parent's list.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    size_t idx = (*it)->registryIndex_;
    objects_[idx].reset();
    objectsHaveGaps_ = true;
  }
}

bool Engine::RequestSceneLoad(std::string_view name) {
  int index = scenes_.IndexOf(name);
  if (index < 0) {
    log_.Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  // Only notes the scene, which is built at the end of Step. A later request in the same frame
  // replaces this one.
  pendingScene_ = index;
  return true;
}

bool Engine::RequestSceneLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= scenes_.count()) {
    log_.Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  pendingScene_ = buildIndex;
  return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  int index = scenes_.IndexOf(name);
  if (index < 0) {
    log_.Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene has that name");
    return false;
  }
  Engine* saved = g_current;
  g_current = this;
  // Objects that are not persistent are freed before this returns, so references the caller holds
  // to them end here. A load already requested stays pending for the next Step.
  BuildScene(index);
  g_current = saved ? saved : this;
  return true;
}

void Engine::RunPendingSceneLoad() {
  if (pendingScene_ < 0) return;
  // Cleared before building, so a load requested by the builder or a listener is kept for the next
  // frame.
  int index = std::exchange(pendingScene_, -1);
  BuildScene(index);
}

void Engine::BuildScene(int index) {
  for (GameObject* root : RootObjects())
    if (!root->persistent_ && !root->destroyPending_) Destroy(*root);
  // The old scene's hooks run and its memory goes before the builder starts, so the two scenes do
  // not mix; persistent roots stay.
  CleanUp();
  activeScene_ = {scenes_.NameAt(index), index};
  {
    // This block closes before the listeners are told, so unless an outer build is open, the new
    // active objects have had Awake by then. Their Start waits for the next Step.
    BuildScope build(*this);
    auto builder = scenes_.BuilderAt(index);
    if (builder) builder();
  }
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, fn] : listeners) fn(activeScene_);
}

int Engine::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
  sceneLoadedListeners_.emplace_back(nextListenerId_, std::move(listener));
  // Scene, pause and quit listeners draw on the same counter, so an id is not shared between the
  // three lists.
  return nextListenerId_++;
}
void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](const auto& p) { return p.first == id; });
}

// ---------------------------------------------------------------- application and hooks

void Engine::QueueApplicationPause(bool paused) {
  // Nothing is told yet: the next Step delivers it, in the order queued.
  pauseQueue_.push_back(paused);
}

int Engine::AddPauseListener(std::function<void(bool)> listener) {
  pauseListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}
void Engine::RemovePauseListener(int id) {
  std::erase_if(pauseListeners_, [id](const auto& p) { return p.first == id; });
}
int Engine::AddQuitListener(std::function<void()> listener) {
  quitListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}
void Engine::NotifyQuit() {
  // The listeners run once however often this is called, and the flag is set first so that a
  // listener calling back in does not start them again.
  if (quitNotified_) return;
  quitNotified_ = true;
  auto listeners = quitListeners_;
  for (auto& [id, fn] : listeners) fn();
}

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, stage, std::move(hook)});
  return nextHookId_++;
}
void Engine::RemoveStageHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// ---------------------------------------------------------------- game-facing calls

GameObject& NewGameObject(std::string name, Transform* parent) {
  // This and the calls below need a current engine; within a Step that is the engine being
  // stepped.
  return Engine::current().CreateGameObject(std::move(name), parent);
}
GameObject& Instantiate(const Template& source, Transform* parent) {
  return Engine::current().Instantiate(source, parent);
}
GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return Engine::current().Instantiate(source, position, rotation, parent);
}
void Destroy(GameObject& object, double delay) {
  Engine::current().Destroy(object, delay);
}
void Destroy(Component& component, double delay) {
  Engine::current().Destroy(component, delay);
}
void DontDestroyOnLoad(GameObject& object) {
  Engine::current().DontDestroyOnLoad(object);
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return Engine::current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
