// Scenes registered by name; the build index is the order of registration.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0; }
};

class SceneRegistry {
 public:
  using Builder = std::function<void()>;

  // Registers a scene; its build index is the number of scenes registered before it.
  int Register(std::string name, Builder builder);
  int IndexOf(std::string_view name) const;  // -1 when unknown
  int count() const { return static_cast<int>(scenes_.size()); }
  const std::string& NameAt(int index) const { return scenes_[static_cast<size_t>(index)].name; }
  const Builder& BuilderAt(int index) const { return scenes_[static_cast<size_t>(index)].builder; }

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> scenes_;
};

// Game-facing scene calls on the current engine. Loads happen at the end of the frame; the
// last request of a frame wins; an unknown scene is an error line and changes nothing.
class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static Scene GetActiveScene();
  // Called after every scene load with the new scene; returns an id for removal.
  static int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
