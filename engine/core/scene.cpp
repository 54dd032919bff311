/*
 * Keeps scenes in registration order, so a build index is a position in that list, and forwards
 * the static scene calls to the current engine, which must exist. The manager holds no state of
 * its own.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

int SceneRegistry::Register(std::string name, Builder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
  return count() - 1;
}

int SceneRegistry::IndexOf(std::string_view name) const {
  // The first match wins, so a later scene registered under the same name is reachable only by its
  // index.
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(std::string_view name) {
  Engine::current().RequestSceneLoad(name);
}
void SceneManager::LoadScene(int buildIndex) {
  Engine::current().RequestSceneLoad(buildIndex);
}
Scene SceneManager::GetActiveScene() {
  return Engine::current().activeScene();
}
int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
  return Engine::current().AddSceneLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoadedListener(int id) {
  Engine::current().RemoveSceneLoadedListener(id);
}

}  // namespace engine
