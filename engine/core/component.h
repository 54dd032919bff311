// Components: behaviour attached to a scene object and driven by the engine's frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Engine;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  // Behaviours can be switched off without deactivating their object: no Start, Update or
  // trigger hooks while disabled; OnEnable and OnDisable mark the changes.
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Hooks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Every frame calls Update on every live component, and most have none of their own: this
  // one notes that, and the engine calls it no more. (So an override has no reason to call
  // it, and one that did would not be called again.)
  virtual void Update() { noOwnUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Routines of this component; they end with their object and when it is deactivated.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // Delayed calls by name, on game time. CancelInvoke(name) removes every pending call of
  // that name on this component; CancelInvoke() removes all of them.
  void Invoke(std::string name, double seconds, std::function<void()> action);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  uint64_t creationSeq_ = 0;
  size_t registryIndex_ = 0;
  size_t updateIndex_ = SIZE_MAX;  // its place in the engine's list of Updates, if there
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool destroyPending_ = false;
  bool noOwnUpdate_ = false;
};

}  // namespace engine
