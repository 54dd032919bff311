// The colliders of one engine: their cached world shapes, a uniform grid over their boxes,
// the queries, and the trigger contacts run in the engine's fixed steps.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/physics2d/broadphase_grid.h"
#include "engine/physics2d/raycast_hit2d.h"
#include "engine/physics2d/world_shape.h"

namespace engine {

class Engine;
class Collider2D;

class PhysicsWorld2D {
 public:
  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The current engine's world (made on first use), or nullptr without an engine. Remembers
  // the last answer so that a query needs no look-up by type.
  static PhysicsWorld2D* ForCurrentEngine();

  // Called by colliders as they are enabled and disabled.
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // Called by colliders when their shape was set.
  void ShapeChanged() { shapesDirty_ = true; }
  size_t colliderCount() const { return entries_.size(); }

  RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask);
  std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                          float distance, LayerMask mask);
  Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, LayerMask mask);
  Collider2D* OverlapPoint(Vector2 point, LayerMask mask);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask);

  // One fixed step of trigger contacts (the engine's FixedStep hook runs it).
  void StepTriggers();

 private:
  struct Entry {
    Collider2D* collider;
    uint64_t order;
    physics::Box box;  // padded world box
    const physics::WorldShape* shape;
    uint64_t generation;
  };
  struct CastFound {
    double t;
    uint64_t order;
    const Entry* entry;
    physics::CastHit hit;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;  // creation orders, trigger side first
  struct Contact {
    Ref<Collider2D> a, b;
  };
  enum class ContactEvent { Enter, Stay, Exit };

  void Sync();
  void RefreshEntry(Entry& e);
  bool Accepts(const Entry& e, LayerMask mask) const;
  uint32_t NextMark();
  // Calls fn(entry) once for every entry whose box meets `box` and whose layer is in `mask`.
  template <class Fn>
  void VisitCandidates(const physics::Box& box, LayerMask mask, Fn&& fn) {
    const uint32_t m = NextMark();
    grid_.VisitBox(box, [&](uint32_t i) {
      if (marks_[i] == m) return;
      marks_[i] = m;
      const Entry& e = entries_[i];
      if (e.box.Intersects(box) && Accepts(e, mask)) fn(e);
    });
  }
  void Deliver(ContactEvent event, const PairKey& key, Collider2D& a, Collider2D& b);

  Engine& engine_;
  int hookId_ = 0;
  std::vector<Entry> entries_;  // by creation order
  physics::UniformGrid grid_;
  std::vector<uint32_t> marks_;  // per entry, for visiting each once per query
  uint32_t mark_ = 0;
  bool membershipDirty_ = true;
  bool shapesDirty_ = true;
  uint64_t seenTransformVersion_ = 0;
  std::map<PairKey, Contact> contacts_;
  std::vector<CastFound> castScratch_;
};

}  // namespace engine
