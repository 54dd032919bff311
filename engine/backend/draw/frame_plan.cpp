// Collects a frame as draw_frame.cpp draws it, adding to each item's digest every value its
// drawing reads. Over-counting is harmless (an item redrawn that need not be); missing a value
// is not (a change that never shows), so when in doubt a value goes in.
#include "engine/backend/draw/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/backend/draw/digest.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::backend::detail {

namespace {

// Every element goes in, though a sprite's drawing reads only the x and y rows; a move in z alone
// therefore changes the digest too.
void AddMatrix(Digest& d, const Matrix4x4& m) {
  for (const auto& row : m.m)
    for (float v : row) d.Add(v);
}

void AddSprite(Digest& d, const SpriteRef& sprite) {
  // Sprites are immutable and shared: the object and its name and bounds identify the look.
  d.Add(static_cast<const void*>(sprite.get()));
  // The null pointer has already been added, so losing or gaining a sprite still changes the
  // digest.
  if (!sprite) return;
  // An address can be reused once its sprite is freed, so it is backed up by values that a
  // different sprite is likely to change.
  d.Add(sprite->name());
  d.Add(sprite->boundsMin());
  d.Add(sprite->boundsMax());
  d.Add(sprite->shapes().size());
}

void AddSpriteRenderer(Digest& d, const SpriteRenderer& s) {
  AddSprite(d, s.sprite);
  AddMatrix(d, s.transform().localToWorldMatrix());
  d.Add(s.flipX);
  d.Add(s.flipY);
  d.Add(s.color);
  d.Add(s.material().color());
  bool outline = s.material().IsKeywordEnabled("OUTLINE_ON");
  // The flag goes in either way, the size and colour only when it is set, since DrawSprite reads
  // them only then. Editing the outline of a sprite that shows none causes no redraw.
  d.Add(outline);
  if (outline) {
    d.Add(s.EffectiveFloat("_OutlineSize"));
    d.Add(s.EffectiveColor("_OutlineColor"));
  }
}

void AddLine(Digest& d, const LineRenderer& l) {
  std::vector<Vector3> points = l.WorldPositions();
  // The count goes ahead of the points so that lists of different lengths stay apart from the
  // fields that follow.
  d.Add(points.size());
  for (Vector3 p : points) d.Add(p);
  d.Add(l.startWidth);
  d.Add(l.endWidth);
  d.Add(l.loop);
  // DrawLine asks only whether the count is above zero, so going from 2 cap vertices to 5 is no
  // change.
  d.Add(l.numCapVertices > 0);
  d.Add(l.numCornerVertices > 0);
  d.Add(l.EffectiveColor("_Color"));
  d.Add(l.startColor);
  d.Add(l.endColor);
}

void AddMesh(Digest& d, const MeshRenderer& m) {
  AddMatrix(d, m.transform().localToWorldMatrix());
  d.Add(m.EffectiveColor("_Color"));
  d.Add(m.vertices.size());
  for (Vector3 v : m.vertices) d.Add(v);
  d.Add(m.triangles.size());
  for (int t : m.triangles) d.Add(t);
  d.Add(m.colors.size());
  for (Color c : m.colors) d.Add(c);
}

void AddLight(Digest& d, const Light2D& l) {
  d.Add(l.transform().position());
  d.Add(l.radius);
  d.Add(l.intensity);
  d.Add(l.color);
}

void AddParticles(Digest& d, const ParticleSystem& p) {
  d.Add(p.startColor);
  d.Add(p.endColor);
  d.Add(p.endSizeScale);
  d.Add(p.particles().size());
  // Ages go in as they are, so a system whose particles are ageing counts as changed even where
  // the shift in colour or size is too small to see.
  for (const Particle& q : p.particles()) {
    d.Add(q.position);
    d.Add(q.age);
    d.Add(q.lifetime);
    d.Add(q.size);
  }
}

void AddWidget(Digest& d, const UIElement& e) {
  d.Add(e.rect.min);
  d.Add(e.rect.max);
  d.Add(e.scale);
  // The turns go in with their order, because rotations about different pivots give another result
  // when swapped.
  d.Add(e.turns.size());
  for (const UITurn& t : e.turns) {
    d.Add(t.degrees);
    d.Add(t.pivot);
  }
  AddWidgetLook(d, e);
}

}  // namespace

// Holds nothing of the widget's place, so the look can be digested by itself; AddWidget adds the
// rectangle, scale and turns first. Each optional part is preceded by a flag for its presence, so
// a widget with only an image cannot pass for one with only a text.
void AddWidgetLook(Digest& d, const UIElement& e) {
  d.Add(e.contentScale);
  d.Add(e.image != nullptr);
  if (e.image) {
    const Image& i = *e.image;
    d.Add(i.color);
    d.Add(e.button != nullptr);
    // Sits inside the image branch because the state colour tints the image; a button without an
    // image adds nothing.
    if (e.button) d.Add(e.button->stateColor());
    AddSprite(d, i.sprite);
    d.Add(i.fillAmount);
    d.Add(static_cast<int>(i.fillMethod));
    d.Add(i.fillOrigin);
    d.Add(i.preserveAspect);
    d.Add(i.cornerRadius);
  }
  d.Add(e.text != nullptr);
  if (e.text) {
    const Text& t = *e.text;
    d.Add(t.text);
    d.Add(t.fontSize);
    d.Add(t.color);
    d.Add(static_cast<int>(t.alignment));
    d.Add(t.bold);
    d.Add(t.wrap);
  }
}

namespace {

// Covers the items whose values can be reached from the plan. Layer and order are included, so a
// re-sorted item counts as changed even when it looks the same.
uint64_t ItemDigest(const PlanItem& item, const FramePlan& plan) {
  Digest d;
  d.Add(static_cast<int>(item.kind));
  d.Add(item.layer);
  d.Add(item.order);
  switch (item.kind) {
    case ItemKind::Sprite:
      AddSpriteRenderer(d, *item.sprite);
      break;
    case ItemKind::Line:
      AddLine(d, *item.line);
      break;
    case ItemKind::Mesh:
      AddMesh(d, *item.mesh);
      break;
    case ItemKind::Light:
      AddLight(d, *item.light);
      break;
    case ItemKind::Particles:
      AddParticles(d, *item.particles);
      break;
    case ItemKind::Widget:
      // The item holds an index, so plan.ui must be filled before this runs.
      AddWidget(d, plan.ui[static_cast<size_t>(item.widget)]);
      break;
    case ItemKind::Banners:
    case ItemKind::Overlay:
      break;  // added by their own code
  }
  return d.value();
}

// What the renderer makes of a component, by its class. Casting every component to every
// kind the renderer draws costs more than the rest of a frame's plan; a class's kind is
// found once and then looked up by its type.
enum class Kind { None, Camera, Sprite, Line, Mesh, Light, Particles, Canvas };

Kind KindOf(const Component& c) {
  // One table per thread, so no lock is needed. Classes that match nothing are stored as None too
  // and are not cast again.
  thread_local std::unordered_map<const std::type_info*, Kind> known;
  // typeid of a reference gives the object's real class, so a subclass gets its own entry, while
  // the casts below still give it the kind of its base.
  const std::type_info* type = &typeid(c);
  if (auto it = known.find(type); it != known.end()) return it->second;
  // The first cast that succeeds decides, so the order matters for a class that would match more
  // than one.
  Kind k = dynamic_cast<const Camera*>(&c)           ? Kind::Camera
           : dynamic_cast<const SpriteRenderer*>(&c) ? Kind::Sprite
           : dynamic_cast<const LineRenderer*>(&c)   ? Kind::Line
           : dynamic_cast<const MeshRenderer*>(&c)   ? Kind::Mesh
           : dynamic_cast<const Light2D*>(&c)        ? Kind::Light
           : dynamic_cast<const ParticleSystem*>(&c) ? Kind::Particles
           : dynamic_cast<const Canvas*>(&c)         ? Kind::Canvas
                                                     : Kind::None;
  known.emplace(type, k);
  return k;
}

// The live components the renderer reads, with their kinds, in the order FindObjectsOfType
// gives them: looked up again only when the engine's set of live components changed, so a
// frame does not visit every component to find the few it draws.
const std::vector<std::pair<Component*, Kind>>& DrawnComponents(Engine& engine) {
  struct Known {
    const Engine* engine = nullptr;
    uint64_t version = 0;
    std::vector<std::pair<Component*, Kind>> list;
  };
  thread_local Known known;
  // The list holds raw pointers, so it relies on the version changing whenever a component is
  // added or destroyed. Only one engine is remembered per thread: calls that alternate between two
  // engines rebuild the list each time. The returned reference shows the new contents after a
  // rebuild.
  if (known.engine != &engine || known.version != engine.componentSetVersion()) {
    known.list.clear();
    for (Component* c : engine.FindObjectsOfType<Component>())
      if (Kind k = KindOf(*c); k != Kind::None) known.list.emplace_back(c, k);
    known.engine = &engine;
    known.version = engine.componentSetVersion();
  }
  return known.list;
}

// The world's items, and the canvases for the UI.
void CollectWorld(Engine& engine, FramePlan& plan, std::vector<Canvas*>& canvases) {
  // Gathered apart from the plan, since the items are added only if a camera turns out to be able
  // to show them.
  std::vector<PlanItem> world;
  for (const auto& [c, kind] : DrawnComponents(engine)) {
    PlanItem it{ItemKind::Sprite};
    const Renderer* renderer = nullptr;
    switch (kind) {
      case Kind::None:
        continue;
      case Kind::Canvas:
        canvases.push_back(static_cast<Canvas*>(c));
        continue;
      case Kind::Camera:
        // The first camera with the tag, in component order, is the main one; later ones are
        // ignored.
        if (!plan.camera && c->gameObject().CompareTag("MainCamera"))
          plan.camera = static_cast<Camera*>(c);
        continue;
      case Kind::Sprite:
        // The typed pointer is for drawing, the base pointer for the sorting fields read after the
        // switch. Lights and particle systems leave the base pointer null and read their own
        // sorting fields.
        renderer = it.sprite = static_cast<const SpriteRenderer*>(c);
        break;
      case Kind::Line:
        it.kind = ItemKind::Line;
        renderer = it.line = static_cast<const LineRenderer*>(c);
        break;
      case Kind::Mesh:
        it.kind = ItemKind::Mesh;
        renderer = it.mesh = static_cast<const MeshRenderer*>(c);
        break;
      case Kind::Light: {
        it.kind = ItemKind::Light;
        it.light = static_cast<const Light2D*>(c);
        it.layer = SortingLayer::DrawValue(it.light->sortingLayerName);
        it.order = it.light->sortingOrder;
        break;
      }
      case Kind::Particles: {
        it.kind = ItemKind::Particles;
        it.particles = static_cast<const ParticleSystem*>(c);
        // An empty system gets no item at all, so when its last particle dies the number of items
        // changes, and with it the plan's digest.
        if (it.particles->particles().empty()) continue;
        it.layer = SortingLayer::DrawValue(it.particles->sortingLayerName);
        it.order = it.particles->sortingOrder;
        break;
      }
    }
    if (renderer) {
      it.layer = SortingLayer::DrawValue(renderer->sortingLayerName);
      it.order = renderer->sortingOrder;
    }
    world.push_back(it);
  }
  // The canvases are collected by now, so the UI is still planned when there is no camera or its
  // size is unusable.
  if (!plan.camera) return;
  float size = plan.camera->orthographicSize;
  plan.worldDrawn = size > 0 && std::isfinite(size);
  if (!plan.worldDrawn) return;
  // Renderers, then lights, then particle systems, each in component order, then by layer
  // and order.
  auto group = [](ItemKind k) {
    return k == ItemKind::Light ? 1 : k == ItemKind::Particles ? 2 : 0;
  };
  // Both sorts must be stable, as the second relies on the order left by the first. A light found
  // before a sprite of equal layer and order ends up above it, while a light with a lower order
  // still goes beneath.
  std::stable_sort(world.begin(), world.end(), [&](const PlanItem& a, const PlanItem& b) {
    return group(a.kind) < group(b.kind);
  });
  std::stable_sort(world.begin(), world.end(), [](const PlanItem& a, const PlanItem& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  plan.items.insert(plan.items.end(), world.begin(), world.end());
}

}  // namespace

// Rounds outwards and then clips to the surface. A 1920 wide screen at scale 1 on a 1921 wide
// surface starts at 0.5 and ends at 1920.5, so the area runs from 0 to 1921.
PixelRect ScreenPlacement::area() const {
  return {std::max(0, static_cast<int>(std::floor(ox))),
          std::max(0, static_cast<int>(std::floor(oy))),
          std::min(surfaceWidth, static_cast<int>(std::ceil(ox + screenWidth * k))),
          std::min(surfaceHeight, static_cast<int>(std::ceil(oy + screenHeight * k)))};
}

FramePlan BuildFramePlan(Engine& engine, int surfaceWidth, int surfaceHeight) {
  FramePlan plan;
  const auto& screen = engine.Subsystem<ScreenState>();
  ScreenPlacement& p = plan.place;
  p.screenWidth = screen.width;
  p.screenHeight = screen.height;
  p.surfaceWidth = surfaceWidth;
  p.surfaceHeight = surfaceHeight;
  // The cast keeps this from being an integer division. The smaller ratio wins so that the whole
  // screen fits: 1000 x 500 on 2000 x 1500 gives 2 and 3, so k = 2, ox = 0 and oy = (1500 - 1000)
  // / 2 = 250.
  double kx = static_cast<double>(surfaceWidth) / screen.width;
  double ky = static_cast<double>(surfaceHeight) / screen.height;
  p.k = std::min(kx, ky);
  // A surface of another aspect gets the screen centred in it.
  p.ox = (surfaceWidth - screen.width * p.k) / 2;
  p.oy = (surfaceHeight - screen.height * p.k) / 2;

  std::vector<Canvas*> canvases;
  // Must come before CollectUI, which works from the canvases found here. Widgets are appended
  // after the world's items and so are drawn over them.
  CollectWorld(engine, plan, canvases);
  plan.ui = CollectUI(canvases);
  for (size_t i = 0; i < plan.ui.size(); ++i) {
    PlanItem it{ItemKind::Widget};
    // An index, unlike a pointer, stays right when the plan is copied.
    it.widget = static_cast<int>(i);
    plan.items.push_back(it);
  }
  // Runs once the widgets are in place and before the banners and overlay join the list, as those
  // two are digested from the engine below.
  for (PlanItem& it : plan.items) it.digest = ItemDigest(it, plan);

  PlanItem banners{ItemKind::Banners};
  {
    Digest d;
    d.Add(static_cast<int>(ItemKind::Banners));
    AddBannerDigest(engine, d, screen.width, screen.height);
    banners.digest = d.value();
  }
  // The banners and then the overlay are added even when they have nothing to show, so they are
  // the last two items of every plan.
  plan.items.push_back(banners);
  PlanItem overlay{ItemKind::Overlay};
  {
    Digest d;
    d.Add(static_cast<int>(ItemKind::Overlay));
    AddServiceOverlayDigest(engine, d);
    overlay.digest = d.value();
  }
  plan.items.push_back(overlay);

  Digest shared;
  shared.Add(screen.width);
  shared.Add(screen.height);
  shared.Add(surfaceWidth);
  shared.Add(surfaceHeight);
  // Added whether or not there is a camera, so that its coming or going changes the shared digest.
  shared.Add(plan.camera != nullptr);
  if (plan.camera) {
    const Camera& cam = *plan.camera;
    shared.Add(cam.backgroundColor);
    shared.Add(cam.orthographicSize);
    // The camera's rotation and position are kept here and not in the items: moving it shifts the
    // whole world on the surface while each item's own values stay the same.
    shared.Add(cam.transform().eulerZ());
    shared.Add(cam.transform().position());
  }
  plan.sharedDigest = shared.value();
  return plan;
}

// Item digests go in by drawing order, after their count, together with the shared part, which no
// item's digest covers.
uint64_t PlanDigest(const FramePlan& plan) {
  Digest d;
  d.Add(plan.sharedDigest);
  d.Add(plan.items.size());
  for (const PlanItem& it : plan.items) d.Add(it.digest);
  return d.value();
}

}  // namespace engine::backend::detail
