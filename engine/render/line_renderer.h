// A polyline with round joins and caps. Its drawn colour is the material's "_Color" times
// the start colour at the start and times the end colour at the end.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  int numCornerVertices = 0;
  int numCapVertices = 0;
  bool useWorldSpace = true;
  bool loop = false;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops points from the end; negative counts read as 0.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (and read as the origin), with an error line.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
  const std::vector<Vector3>& positions() const { return positions_; }

  // The points in world space (through the transform when not useWorldSpace).
  std::vector<Vector3> WorldPositions() const;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
