// The game's layers by name. Defined once at start-up, before any content is loaded.
#pragma once

namespace game {

inline constexpr const char* kTurnPointLayer = "TurnPoint";
inline constexpr const char* kObstacleLayer = "Obstacle";
inline constexpr const char* kStickLayer = "Stick";

// Names layers 8, 9 and 10; safe to call again.
void DefineGameLayers();

}  // namespace game
