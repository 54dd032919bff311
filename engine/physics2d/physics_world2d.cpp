/*
 * Answers casts and overlap queries against the registered colliders and turns trigger overlaps
 * into enter, stay and exit callbacks. Each query and each trigger step calls Sync first, which
 * refreshes stale shapes and rebuilds the grid; the grid then proposes candidates and the exact
 * shape tests decide. The grid speaks in positions within entries_, so after entries_ changes
 * neither it nor marks_ may be used until Sync has run. Entries stay sorted by creation order,
 * which settles ties and keeps results repeatable.
 */
#include "engine/physics2d/physics_world2d.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics2d/collider2d.h"

namespace engine {

using physics::Box;
using physics::CastHit;
using physics::Vec2d;

namespace {
// Boxes in the grid are grown by this much so that a point within the outline tolerance of
// a shape, or a walk that brushes a cell corner, still finds it.
constexpr double kBoxPad = 2 * physics::kOutlineTolerance;
constexpr double kInf = std::numeric_limits<double>::infinity();

Vec2d D(Vector2 v) {
  return {v.x, v.y};
}
Vector2 F(Vec2d v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
}  // namespace

namespace {
// One-slot memory of the last answer of ForCurrentEngine, keyed by the engine's address.
struct LastWorld {
  Engine* engine = nullptr;
  PhysicsWorld2D* world = nullptr;
} g_last;
}  // namespace

PhysicsWorld2D* PhysicsWorld2D::ForCurrentEngine() {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  // The look-up by type runs only when the current engine differs from the remembered one.
  if (e != g_last.engine) g_last = {e, &e->Subsystem<PhysicsWorld2D>()};
  return g_last.world;
}

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine) {
  // The hook captures this, so it must be removed before the world is gone; hookId_ is kept for
  // the destructor.
  hookId_ = engine_.AddStageHook(FrameStage::FixedStep, [this] { StepTriggers(); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  engine_.RemoveStageHook(hookId_);
  // Otherwise a later engine at the same address would match the slot and be handed this destroyed
  // world.
  if (g_last.world == this) g_last = {};
}

void PhysicsWorld2D::Register(Collider2D& collider) {
  // The binary search keeps entries_ in creation order, so an older collider enabled again returns
  // to its place: order 5 goes between 3 and 9, not at the end.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), collider.creationOrder(),
                             [](const Entry& e, uint64_t order) { return e.order < order; });
  // Registering twice changes nothing, because the search lands on the collider's own entry.
  if (it != entries_.end() && it->collider == &collider) return;
  // The null shape makes Sync refresh this entry, whatever its generation.
  entries_.insert(it, Entry{&collider, collider.creationOrder(), Box{}, nullptr, 0});
  membershipDirty_ = true;
}

void PhysicsWorld2D::Unregister(Collider2D& collider) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.collider == &collider; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  membershipDirty_ = true;
  // Its contacts end now, while both sides still exist.
  std::vector<std::pair<PairKey, Contact>> ended;
  // Contacts are taken out of the map before any callback runs, since a callback may disable
  // another collider and come back into this function, changing contacts_ under the iterator.
  for (auto c = contacts_.begin(); c != contacts_.end();) {
    if (c->second.a.get() == &collider || c->second.b.get() == &collider) {
      ended.emplace_back(c->first, c->second);
      c = contacts_.erase(c);
    } else {
      ++c;
    }
  }
  for (auto& [key, contact] : ended)
    if (contact.a && contact.b) Deliver(ContactEvent::Exit, key, *contact.a, *contact.b);
}

// Keeps a pointer to the collider's shape, not a copy, together with the generation that tells
// Sync when the box is out of date.
void PhysicsWorld2D::RefreshEntry(Entry& e) {
  e.shape = &e.collider->worldShape();
  e.generation = e.collider->worldShapeGeneration();
  e.box = e.shape->bounds.Padded(kBoxPad);
}

void PhysicsWorld2D::Sync() {
  // Read before the loop, so that a transform change during the loop still counts as new at the
  // next Sync.
  const uint64_t version = Transform::latestWorldVersion();
  // While no transform, shape or membership changed, every cached shape is current.
  if (!membershipDirty_ && !shapesDirty_ && version == seenTransformVersion_) return;
  // A membership change alone forces a rebuild, as inserting or erasing shifts the positions the
  // grid refers to.
  bool changed = membershipDirty_;
  for (Entry& e : entries_) {
    // Asked for ahead of the generation, with the result dropped, so that the collider can bring
    // its shape up to date before the comparison.
    e.collider->worldShape();
    if (!e.shape || e.collider->worldShapeGeneration() != e.generation) {
      RefreshEntry(e);
      changed = true;
    }
  }
  membershipDirty_ = shapesDirty_ = false;
  seenTransformVersion_ = version;
  // A moved object without a collider raises the version too; such a change ends here and costs no
  // grid build.
  if (!changed) return;
  std::vector<Box> boxes;
  boxes.reserve(entries_.size());
  // Box i belongs to entry i, which is what lets grid indices address entries_ and marks_.
  for (const Entry& e : entries_) boxes.push_back(e.box);
  grid_.Build(boxes);
  marks_.assign(entries_.size(), 0);
  mark_ = 0;
}

// Starts a new visit by raising the stamp, so marks_ need not be cleared for each query: an entry
// counts as visited when its mark equals the stamp. When the 32-bit stamp wraps to 0, old marks
// could match new stamps, so they are cleared and counting resumes at 1. Zero stands for not
// visited.
uint32_t PhysicsWorld2D::NextMark() {
  if (++mark_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    mark_ = 1;
  }
  return mark_;
}

// The layer is read from the object at each test, so changing it needs no Sync.
bool PhysicsWorld2D::Accepts(const Entry& e, LayerMask mask) const {
  return mask.Contains(e.collider->gameObject().layer());
}

RaycastHit2D PhysicsWorld2D::Linecast(Vector2 start, Vector2 end, LayerMask mask) {
  Sync();
  const Vec2d p0 = D(start), p1 = D(end);
  double bestT = kInf;
  uint64_t bestOrder = 0;
  const Entry* best = nullptr;
  CastHit bestHit;
  const uint32_t m = NextMark();
  grid_.VisitSegment(p0, p1, [&](uint32_t i, double tEnter) {
    // Strictly greater, so a cell entered exactly at the hit is still searched and an older
    // collider with an equal t can win there. With a hit at 0.3, the walk continues at 0.3 and
    // stops at 0.4.
    if (tEnter > bestT) return false;  // every later cell lies beyond the hit
    if (marks_[i] == m) return true;
    // Marked before the mask test, so a collider spanning many cells is examined once even when it
    // is refused.
    marks_[i] = m;
    const Entry& e = entries_[i];
    if (!Accepts(e, mask)) return true;
    CastHit h;
    if (physics::SegmentCast(*e.shape, p0, p1, h) &&
        (h.t < bestT || (h.t == bestT && e.order < bestOrder))) {
      bestT = h.t;
      bestOrder = e.order;
      bestHit = h;
      best = &e;
    }
    return true;
  });
  RaycastHit2D out;
  if (!best) return out;
  out.collider = best->collider;
  out.point = F(bestHit.point);
  out.normal = F(bestHit.normal);
  out.fraction = static_cast<float>(bestHit.t);
  out.distance = static_cast<float>(bestHit.t * physics::Length(p1 - p0));
  out.centroid = out.point;
  return out;
}

std::vector<RaycastHit2D> PhysicsWorld2D::CircleCastAll(Vector2 origin, float radius,
                                                        Vector2 direction, float distance,
                                                        LayerMask mask) {
  Sync();
  const Vec2d o = D(origin);
  // The direction's own length is dropped: direction (0, 3) with distance 4 gives v = (0, 4), and
  // a hit at t 0.5 reports distance 2. A zero direction leaves v zero, so only shapes touched at
  // the start are found.
  const Vec2d v = physics::Normalized(D(direction)) * static_cast<double>(distance);
  const double r = std::max(0.0, static_cast<double>(radius));
  Box swept;
  swept.Grow(o);
  swept.Grow(o + v);
  // Covers the circle at both ends and therefore all of the sweep; on a diagonal it is looser than
  // the sweep, and CircleCast rejects the extra candidates.
  swept = swept.Padded(r);
  std::vector<CastFound>& found = castScratch_;  // kept between calls: no allocation per cast
  // Entry pointers from the previous call may no longer be valid, so they go before anything is
  // read.
  found.clear();
  VisitCandidates(swept, mask, [&](const Entry& e) {
    CastHit h;
    if (physics::CircleCast(*e.shape, o, v, r, h)) found.push_back({h.t, e.order, &e, h});
  });
  // Nearest first. Creation order decides equal t, because candidates arrive in cell order.
  std::sort(found.begin(), found.end(), [](const CastFound& a, const CastFound& b) {
    return a.t != b.t ? a.t < b.t : a.order < b.order;
  });
  std::vector<RaycastHit2D> out;
  out.reserve(found.size());
  for (const CastFound& f : found) {
    RaycastHit2D h;
    h.collider = f.entry->collider;
    h.point = F(f.hit.point);
    h.normal = F(f.hit.normal);
    h.fraction = static_cast<float>(f.t);
    h.distance = static_cast<float>(f.t * distance);
    h.centroid = F(o + v * f.t);
    out.push_back(h);
  }
  return out;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 point, float radius, LayerMask mask) {
  Sync();
  const Vec2d c = D(point);
  const double r = std::max(0.0, static_cast<double>(radius));
  Box box;
  box.Grow(c);
  box = box.Padded(r);
  const Entry* best = nullptr;
  double bestDistance = kInf;
  VisitCandidates(box, mask, [&](const Entry& e) {
    double d = physics::DistanceToShape(*e.shape, c);
    // A shape exactly r away still counts. Shapes containing the point all have distance 0, so
    // among them the earliest created wins.
    if (d <= r && (d < bestDistance || (d == bestDistance && e.order < best->order))) {
      bestDistance = d;
      best = &e;
    }
  });
  return best ? best->collider : nullptr;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 point, float radius,
                                                          LayerMask mask) {
  Sync();
  const Vec2d c = D(point);
  const double r = std::max(0.0, static_cast<double>(radius));
  Box box;
  box.Grow(c);
  box = box.Padded(r);
  std::vector<const Entry*> found;
  VisitCandidates(box, mask, [&](const Entry& e) {
    if (physics::DistanceToShape(*e.shape, c) <= r) found.push_back(&e);
  });
  // Cells hand entries over in grid order, so creation order has to be restored.
  std::sort(found.begin(), found.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
  std::vector<Collider2D*> out;
  for (const Entry* e : found) out.push_back(e->collider);
  return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, LayerMask mask) {
  Sync();
  const Vec2d p = D(point);
  Collider2D* found = nullptr;
  grid_.VisitPoint(p, [&](uint32_t i) {
    const Entry& e = entries_[i];
    // The box test is the cheapest and comes first. ContainsPoint leaves out points within the
    // outline tolerance, so a point on an edge finds nothing here.
    if (!e.box.Contains(p) || !Accepts(e, mask) || !physics::ContainsPoint(*e.shape, p))
      return true;
    found = e.collider;  // cells list items in creation order
    return false;
  });
  return found;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  Sync();
  const Vec2d p = D(point);
  std::vector<Collider2D*> out;
  // No marks are used, so this relies on VisitPoint giving each index at most once.
  grid_.VisitPoint(p, [&](uint32_t i) {
    const Entry& e = entries_[i];
    if (e.box.Contains(p) && Accepts(e, mask) && physics::ContainsPoint(*e.shape, p))
      out.push_back(e.collider);
    return true;
  });
  return out;
}

// Collects the overlaps of this step and compares them with the last step's: a pair in both gets
// Stay, a new one Enter, a vanished one Exit. Exits go out before the rest. The loops run over
// local maps because callbacks may change contacts_.
void PhysicsWorld2D::StepTriggers() {
  Sync();
  std::map<PairKey, Contact> now;
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& t = entries_[i];
    // Only triggers search for partners, so two plain colliders never form a contact.
    if (!t.collider->isTrigger || t.shape->kind == physics::WorldShape::Kind::None) continue;
    const uint32_t m = NextMark();
    grid_.VisitBox(t.box, [&](uint32_t j) {
      if (j == i || marks_[j] == m) return;
      marks_[j] = m;
      const Entry& o = entries_[j];
      // Triggers at 2 and 5 are paired when i is 2 and skipped when i is 5. A plain collider with
      // a lower index must still pass, since it does no search of its own.
      if (o.collider->isTrigger && j < i) return;  // that trigger already looked at this pair
      if (&o.collider->gameObject() == &t.collider->gameObject()) return;
      if (!o.box.Intersects(t.box) || !physics::ShapesOverlap(*t.shape, *o.shape)) return;
      // Ordering the pair by creation gives it the same key in every step, whichever side is the
      // trigger.
      const Entry& lo = t.order < o.order ? t : o;
      const Entry& hi = t.order < o.order ? o : t;
      now.emplace(PairKey{lo.order, hi.order}, Contact{lo.collider, hi.collider});
    });
  }
  std::map<PairKey, Contact> previous = std::move(contacts_);
  // Set before any callback: Deliver looks the key up here, and Unregister erases from here to end
  // a contact early.
  contacts_ = now;
  for (auto& [key, contact] : previous)
    if (!now.count(key) && contact.a && contact.b)
      Deliver(ContactEvent::Exit, key, *contact.a, *contact.b);
  for (auto& [key, contact] : now) {
    if (!contacts_.count(key) || !contact.a || !contact.b) continue;  // ended by a callback
    Deliver(previous.count(key) ? ContactEvent::Stay : ContactEvent::Enter, key, *contact.a,
            *contact.b);
  }
}

void PhysicsWorld2D::Deliver(ContactEvent event, const PairKey& key, Collider2D& a, Collider2D& b) {
  const Ref<Collider2D> refA(&a), refB(&b);
  auto send = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    const Collider2D* owner = self.get();
    if (!owner || !other) return;
    // Callbacks may add or destroy components, so the loop runs over a copied list of Refs and
    // skips those that have become null.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : owner->gameObject().components()) receivers.emplace_back(c.get());
    for (const auto& r : receivers) {
      // A callback may end the contact (disabling a collider delivers its exit at once).
      if (!self || (event != ContactEvent::Exit && !contacts_.count(key))) return;
      Collider2D* partner = other.get();
      if (!partner) return;
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      switch (event) {
        case ContactEvent::Enter:
          c->OnTriggerEnter2D(*partner);
          break;
        case ContactEvent::Stay:
          c->OnTriggerStay2D(*partner);
          break;
        case ContactEvent::Exit:
          c->OnTriggerExit2D(*partner);
          break;
      }
    }
  };
  // The earlier created side hears first. If its callbacks end the contact, an Enter or Stay does
  // not reach the other side.
  send(refA, refB);
  send(refB, refA);
}

}  // namespace engine
