// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0-31; others are refused with a log line

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs Awake (first time) and OnEnable for the subtree's enabled components that
  // become active; deactivating runs OnDisable and ends their routines.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Engine& engine() const { return *engine_; }

  // Adds a component; outside a build it is awoken (and enabled) at once when this object is
  // active, inside a build when the build ends.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    const size_t first = FirstOfType<T>();
    if (first >= components_.size()) return nullptr;
    // The remembered place holds a T, so no cast has to find that out again.
    if (!components_[first]->destroyPending_) return static_cast<T*>(components_[first].get());
    for (size_t i = first + 1; i < components_.size(); ++i)
      if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->destroyPending_)
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // The first matching component on this object or below it (depth first, self first).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
      if (T* t = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  GameObject(Engine& engine, std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();
  // The place of the first component that is a T (destroyed or not; past the end when none),
  // remembered per type: the UI and the renderer ask every object for the same few kinds
  // every frame, and a failed dynamic_cast is dear. Adding appends, which leaves every
  // remembered place right; removing one forgets them all.
  template <class T>
  size_t FirstOfType() const {
    const std::type_info* type = &typeid(T);
    for (const auto& [known, at] : firstOfType_)
      if (known == type) return at;
    size_t at = 0;
    while (at < components_.size() && !dynamic_cast<T*>(components_[at].get())) ++at;
    firstOfType_.emplace_back(type, at);
    return at;
  }
  void ComponentsChanged() { firstOfType_.clear(); }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  size_t registryIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<std::pair<const std::type_info*, size_t>> firstOfType_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
