/*
 * Ties each component to its scene object and to the engine that runs it. Switching, routines and
 * delayed calls keep no state here: each goes to the engine with the component as owner, and the
 * engine is reached through the owning object, so that link must be set first.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}
Engine& Component::engine() const {
  return gameObject_->engine();
}

void Component::set_enabled(bool value) {
  // Setting the same value again fires no hooks. The flag is stored before the call because the
  // engine reads it there.
  if (enabled_ == value) return;
  enabled_ = value;
  engine().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
  return engine().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(Coroutine routine) {
  engine().StopRoutine(*this, routine);
}
void Component::StopAllCoroutines() {
  engine().StopRoutinesOf(*this);
}

void Component::Invoke(std::string name, double seconds, std::function<void()> action) {
  engine().AddInvoke(*this, std::move(name), seconds, std::move(action));
}
void Component::CancelInvoke(std::string_view name) {
  engine().CancelInvokes(*this, name, false);
}
void Component::CancelInvoke() {
  engine().CancelInvokes(*this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
  return gameObject_->engine().HasInvoke(*this, name);
}

}  // namespace engine
