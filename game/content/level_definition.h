// A level as its file describes it, before it becomes a template: plain data, checked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct ShapeSpec {
  enum class Kind { Polygon, Circle, Box };
  Kind kind = Kind::Polygon;
  std::vector<engine::Vector2> points;  // polygon, local space, one closed path
  float radius = 0;                     // circle
  engine::Vector2 size;                 // box
};

// A placed object with a collider: a peg (turn point), an obstacle or the target.
struct PropSpec {
  std::string name;
  engine::Vector2 position;
  float rotation = 0;  // degrees about z
  ShapeSpec shape;
  int layer = 0;
  engine::Color color = engine::Color::white();
  float spin = 0;  // degrees per second of game time (obstacles only)
  // A moving obstacle: world points it shuttles along (empty: it stays put), and its
  // HandPathFollower's speeds.
  std::vector<engine::Vector2> path;
  float moveSpeed = 3;
  float rotateSpeed = 10;
};

// Water rising in a glass container; a look only, it takes no part in play.
struct WaterSpec {
  engine::Vector2 position;  // the middle of the water's floor
  float width = 2;
  float startHeight = 0.2f;  // world units (the y scale of a mesh one unit tall)
  float maxHeight = 1;
  float fillSpeed = 0.3f;
  int waveCount = 3;
  float waveSpeed = 2;
  float waveHeight = 0.02f;
  float waveLength = 1.5f;
  engine::Color color{0.12f, 0.42f, 0.85f, 0.85f};
  bool container = true;  // draw the glass around it
};

// A 2D light that fades in when the level appears.
struct LightSpec {
  engine::Vector2 position;
  float radius = 3;
  engine::Color color{1.0f, 0.85f, 0.5f, 1};
  float duration = 2;  // seconds of game time; 0 or less: at full strength at once
};

// A character drawn from sprite parts, each the name of a sprite file (empty: left out).
struct CharacterSpec {
  engine::Vector2 position;
  float scale = 1;
  std::string body;
  std::string leftEye, rightEye, mouth, nose, hair, clothes;
};

struct DecorSpec {
  std::string sprite;
  engine::Vector2 position;
  float rotation = 0;
  float scale = 1;
};

// One point of the winning touch path: the finger is at `position` at `time` seconds.
struct TimedPoint {
  double time = 0;
  engine::Vector2 position;
  bool operator==(const TimedPoint&) const = default;
};

struct LevelSpec {
  std::string file;   // as given to the loader, for messages
  std::string title;  // shown nowhere in play; for the level check's output

  engine::Vector2 armStart;
  engine::Vector2 handPivot;
  float handScale = 1;
  engine::Vector2 endPoint;
  float shieldRadius = 0.9f;
  engine::Color shieldColor{0.4f, 0.8f, 1.0f, 0.45f};
  bool CompleteImediatelyOnStick = false;
  int turnPointLayer = 0;  // layer of the pegs that the arm wraps around

  std::vector<PropSpec> pegs;
  std::vector<PropSpec> obstacles;
  PropSpec target;
  std::vector<engine::Vector2> hint;  // the route the hint shows
  std::vector<DecorSpec> decor;
  std::vector<WaterSpec> water;
  std::vector<LightSpec> lights;
  std::vector<CharacterSpec> characters;

  int FinishrewardCoins = 300;
  bool isHint = false;
  std::string gameplaySound;
  std::string failSound;
  std::string completeSound;

  std::vector<TimedPoint> solution;  // pressed at the first point, lifted at the last
};

}  // namespace game
