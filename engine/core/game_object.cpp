/*
 * Stores an object's layer, components and own active flag, and hands the wider effects to the
 * engine. SetActive changes only the object's own flag; RefreshActiveInHierarchy then works out
 * the effective state and reports a change.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    engine_->log().Error(
        "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->OnComponentAdded(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* parent = transform_->parent();
  // An object whose own flag is true still counts as inactive under an inactive parent.
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  engine_->OnActivationChanged(*this, now);
}

}  // namespace engine
