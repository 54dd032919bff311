// Position, rotation and scale of a scene object, with a parent and ordered children.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Moves this object under `newParent` (nullptr: to the root). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or nullptr outside [0, childCount).
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& other) const;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion r);
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetPositionAndRotation(Vector3 p, Quaternion r);

  // The z angle in degrees of the world rotation; SetEulerZ turns about z only.
  float eulerZ() const { return rotation().eulerZ(); }
  void SetEulerZ(float degrees) { SetRotation(Quaternion::EulerZ(degrees)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
  }

  // Grows whenever this transform's world placement may have changed (its own values, an
  // ancestor's, or its parent); caches of world-space data compare it.
  uint64_t worldVersion() const;
  // The newest version handed out to any transform: while it stays the same, no transform
  // anywhere has moved, so world-space caches can skip checking each one.
  static uint64_t latestWorldVersion();

 private:
  friend class GameObject;
  friend class Engine;
  void Touch();
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  uint64_t stamp_ = 0;
};

}  // namespace engine
