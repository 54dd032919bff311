// Templates: stored object trees that Instantiate copies into the scene. A template keeps
// the recipe of its tree (a builder run inside an engine build), so every copy gets fresh
// objects whose references point inside the copy, as an editor's prefab instance does.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Template {
 public:
  // Builds one copy under `parent` (nullptr: at the root) and returns its root.
  using Builder = std::function<GameObject&(Transform* parent)>;

  Template(std::string name, Builder builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}
  const std::string& name() const { return name_; }
  GameObject& Build(Transform* parent) const { return builder_(parent); }

 private:
  std::string name_;
  Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
