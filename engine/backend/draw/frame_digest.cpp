// Walks the model as draw_world.cpp, draw_ui.cpp and service_overlay.cpp do, adding every
// value they read. Over-counting is harmless (a frame drawn that need not be); missing a
// value is not (a change that never shows), so when in doubt a value goes in.
#include "engine/backend/draw/frame_digest.h"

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
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine::backend {

namespace {

using detail::Digest;

void AddMatrix(Digest& d, const Matrix4x4& m) {
  for (const auto& row : m.m)
    for (float v : row) d.Add(v);
}

void AddSprite(Digest& d, const SpriteRef& sprite) {
  // Sprites are immutable and shared: the object and its name and bounds identify the look.
  d.Add(static_cast<const void*>(sprite.get()));
  if (!sprite) return;
  d.Add(sprite->name());
  d.Add(sprite->boundsMin());
  d.Add(sprite->boundsMax());
  d.Add(sprite->shapes().size());
}

void AddRenderer(Digest& d, const Renderer& r) {
  d.Add(SortingLayer::DrawValue(r.sortingLayerName));
  d.Add(r.sortingOrder);
  if (auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
    d.Add(1);
    AddSprite(d, s->sprite);
    AddMatrix(d, s->transform().localToWorldMatrix());
    d.Add(s->flipX);
    d.Add(s->flipY);
    d.Add(s->color);
    d.Add(s->material().color());
    bool outline = s->material().IsKeywordEnabled("OUTLINE_ON");
    d.Add(outline);
    if (outline) {
      d.Add(s->EffectiveFloat("_OutlineSize"));
      d.Add(s->EffectiveColor("_OutlineColor"));
    }
  } else if (auto* l = dynamic_cast<const LineRenderer*>(&r)) {
    d.Add(2);
    std::vector<Vector3> points = l->WorldPositions();
    d.Add(points.size());
    for (Vector3 p : points) d.Add(p);
    d.Add(l->startWidth);
    d.Add(l->endWidth);
    d.Add(l->loop);
    d.Add(l->numCapVertices > 0);
    d.Add(l->numCornerVertices > 0);
    d.Add(l->EffectiveColor("_Color"));
    d.Add(l->startColor);
    d.Add(l->endColor);
  } else if (auto* m = dynamic_cast<const MeshRenderer*>(&r)) {
    d.Add(3);
    AddMatrix(d, m->transform().localToWorldMatrix());
    d.Add(m->EffectiveColor("_Color"));
    d.Add(m->vertices.size());
    for (Vector3 v : m->vertices) d.Add(v);
    d.Add(m->triangles.size());
    for (int t : m->triangles) d.Add(t);
    d.Add(m->colors.size());
    for (Color c : m->colors) d.Add(c);
  } else {
    d.Add(0);  // a kind the renderer does not draw
  }
}

void AddWorld(Digest& d, Engine& engine) {
  Camera* cam = nullptr;
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->gameObject().CompareTag("MainCamera")) {
      cam = c;
      break;
    }
  d.Add(cam != nullptr);
  if (!cam) return;
  d.Add(cam->backgroundColor);
  d.Add(cam->orthographicSize);
  d.Add(cam->transform().eulerZ());
  d.Add(cam->transform().position());

  for (Renderer* r : engine.FindObjectsOfType<Renderer>()) AddRenderer(d, *r);
  d.Add(-1);
  for (Light2D* l : engine.FindObjectsOfType<Light2D>()) {
    d.Add(SortingLayer::DrawValue(l->sortingLayerName));
    d.Add(l->sortingOrder);
    d.Add(l->transform().position());
    d.Add(l->radius);
    d.Add(l->intensity);
    d.Add(l->color);
  }
  d.Add(-2);
  for (ParticleSystem* p : engine.FindObjectsOfType<ParticleSystem>()) {
    if (p->particles().empty()) continue;
    d.Add(SortingLayer::DrawValue(p->sortingLayerName));
    d.Add(p->sortingOrder);
    d.Add(p->startColor);
    d.Add(p->endColor);
    d.Add(p->endSizeScale);
    d.Add(p->particles().size());
    for (const Particle& q : p->particles()) {
      d.Add(q.position);
      d.Add(q.age);
      d.Add(q.lifetime);
      d.Add(q.size);
    }
  }
}

void AddUI(Digest& d, Engine& engine) {
  for (const UIElement& e : CollectUI(engine)) {
    d.Add(e.rect.min);
    d.Add(e.rect.max);
    d.Add(e.scale);
    d.Add(e.contentScale);
    d.Add(e.image != nullptr);
    if (e.image) {
      const Image& i = *e.image;
      d.Add(i.color);
      d.Add(e.button != nullptr);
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
}

}  // namespace

uint64_t FrameDigest(Engine& engine, int surfaceWidth, int surfaceHeight) {
  Digest d;
  const auto& screen = engine.Subsystem<ScreenState>();
  d.Add(screen.width);
  d.Add(screen.height);
  d.Add(surfaceWidth);
  d.Add(surfaceHeight);
  AddWorld(d, engine);
  d.Add(-3);
  AddUI(d, engine);
  d.Add(-4);
  detail::AddBannerDigest(engine, d, screen.width, screen.height);
  d.Add(-5);
  detail::AddServiceOverlayDigest(engine, d);
  return d.value();
}

}  // namespace engine::backend
