// Minimal menus, so that the gameplay scene's buttons lead somewhere until the front end
// brings its own main menu and level selection. Each says plainly what it is.
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "game/level/level_selection.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

const engine::Color kWhite{1, 1, 1, 1};

// The orthographic size is half the height of the view, so 8 shows 16 world units from top to
// bottom, as in the gameplay scene.
void Camera() {
  auto& go = engine::NewGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({0, 0, -10});
  auto& cam = go.AddComponent<engine::Camera>();
  cam.orthographicSize = 8;
  cam.backgroundColor = engine::Color(0.2f, 0.32f, 0.55f, 1);
}

// `level` counts from 0. It goes into a static member, which does not depend on any object of this
// scene, and it is set before the load is requested so that the choice is in place when gameplay
// starts.
void Play(int level) {
  LevelSelection::LevelNo = level;
  engine::SceneManager::LoadScene(kGameplayScene);
}

}  // namespace

void BuildMinimalMainMenu(const GameContentRef& content) {
  Camera();
  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();
  ui::Label("Title", c, {0.5f, 0.5f}, {0, 260}, {480, 100}, "handline", 72, kWhite);
  ui::Label("Note", c, {0.5f, 0.5f}, {0, 170}, {480, 60}, "Main menu (minimal)", 28,
            engine::Color(1, 1, 1, 0.7f));
  int count = static_cast<int>(content->levels.size());
  // The handler copies `count`, so it needs nothing of `content` after the builder returns. The
  // saved level is read at the click, not when the scene is built.
  ui::Button("PlayButton", c, {0.5f, 0.5f}, {0, 20}, {300, 100}, "Play",
             engine::Color(0.22f, 0.7f, 0.35f, 1), [count] {
               int next = engine::PlayerPrefs::GetInt("CurrentLevel", 0);
               // A saved index outside the list falls back to the first level: with 10 levels, 9
               // starts the last one, while 10 or -1 starts level 0.
               Play(next >= 0 && next < count ? next : 0);
             });
  ui::Button("LevelsButton", c, {0.5f, 0.5f}, {0, -110}, {300, 90}, "Levels",
             engine::Color(0.2f, 0.5f, 0.9f, 1),
             [] { engine::SceneManager::LoadScene(kLevelSelectionScene); });
}

void BuildMinimalLevelSelection(const GameContentRef& content) {
  Camera();
  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();
  ui::Label("Title", c, {0.5f, 1}, {0, -80}, {480, 80}, "Levels", 56, kWhite);
  ui::Label("Note", c, {0.5f, 1}, {0, -140}, {480, 50}, "Level selection (minimal)", 26,
            engine::Color(1, 1, 1, 0.7f));
  int count = static_cast<int>(content->levels.size());
  for (int i = 0; i < count; ++i) {
    // Four buttons to a row, 120 apart in both directions. For i = 5 this gives row 1, column 1,
    // so the button stands at x = -60, y = -380 and shows "6".
    int row = i / 4, column = i % 4;
    // The key uses the index from 0, while the object's name and caption count from 1:
    // "LevelComplete0" belongs to "Level1Button". The flag only picks the colour; each button
    // starts its level whether or not it is done.
    bool done = engine::PlayerPrefs::GetInt("LevelComplete" + std::to_string(i), 0) == 1;
    std::string name = "Level" + std::to_string(i + 1) + "Button";
    ui::Button(
        name.c_str(), c, {0.5f, 1},
        {-180.0f + 120.0f * static_cast<float>(column), -260.0f - 120.0f * static_cast<float>(row)},
        {100, 100}, std::to_string(i + 1),
        done ? engine::Color(0.22f, 0.7f, 0.35f, 1) : engine::Color(0.4f, 0.42f, 0.5f, 1),
        [i] { Play(i); });
  }
  ui::Button("MenuButton", c, {0.5f, 0}, {0, 90}, {240, 80}, "Menu",
             engine::Color(0.95f, 0.55f, 0.15f, 1),
             [] { engine::SceneManager::LoadScene(kMainMenuScene); });
}

}  // namespace game
