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

  int FinishrewardCoins = 300;
  bool isHint = false;
  std::string gameplaySound;
  std::string failSound;
  std::string completeSound;

  std::vector<TimedPoint> solution;  // pressed at the first point, lifted at the last
};

}  // namespace game
