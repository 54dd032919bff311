/*
 * Keeps the parent and child links of scene objects and derives world placement from local values
 * on demand by walking up the parents. World values are not cached: the setters turn a world value
 * into a local one and then take a new stamp from one shared counter. Other code compares those
 * stamps, through the version methods, to learn whether its world-space data is out of date.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_stampCounter{0};
uint64_t NextStamp() {
  return ++g_stampCounter;
}
}  // namespace

uint64_t Transform::latestWorldVersion() {
  return g_stampCounter.load(std::memory_order_relaxed);
}

void Transform::Touch() {
  stamp_ = NextStamp();
}

uint64_t Transform::worldVersion() const {
  uint64_t v = stamp_;
  // A moved ancestor stamps only itself, not its descendants, so the newest stamp on the whole
  // chain is needed: own 3, parent 8, grandparent 5 gives 8.
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->stamp_);
  return v;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // Roots have no sibling list here, so each reports 0.
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the object itself, so this also refuses self-parenting. A cycle would make
  // the loops over parents endless.
  if (newParent && newParent->IsChildOf(*this)) {
    engine().log().Error("SetParent: " + gameObject().name() +
                         " cannot be placed under its own child");
    return;
  }
  // Read before the links change, because all three are computed through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale would divide by
    // zero, so the world value is taken over.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Needed even when the local values stay: moving from a parent stamped 9 to one stamped 4 could
  // otherwise lower the world version.
  Touch();
  gameObject().RefreshActiveInHierarchy();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quaternion r) {
  localRotation_ = r.normalized();
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies per axis and ignores the rotations between levels.
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion r) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = (parent_ ? parent_->rotation().inverse() * r : r).normalized();
  Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetPosition(p);
  SetRotation(r);
}

}  // namespace engine
