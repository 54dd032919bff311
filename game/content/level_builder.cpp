/*
 * Builds level templates in two stages. BuildLevelTemplate runs once per level: it looks up or
 * draws the sprites, reports a missing one as an error, and stores the results in a shared Built
 * record. The template's function holds on to that record and calls BuildLevel for each copy,
 * which assembles game objects from it and cannot report a failure. Sprites and specs are matched
 * by index, so both stages must walk the lists in the same order. The order in which BuildLevel
 * creates the state objects matters too, because it fixes their child numbers.
 */
#include "game/content/level_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/level_props_builder.h"
#include "game/content/level_sprites.h"
#include "game/content/spinner.h"
#include "game/controller/drag_hand_2d.h"
#include "game/controller/hand_pivot_collider.h"
#include "game/controller/sprite_outline_toggle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

Vector3 At(Vector2 p) {
  return {p.x, p.y, 0};
}

// The position is local to `parent`. The state objects sit at their parent's origin, so
// coordinates from the level file can be passed on unchanged.
GameObject& Child(const char* name, Transform& parent, Vector2 position = {}) {
  auto& go = engine::NewGameObject(name, &parent);
  go.transform().SetLocalPosition(At(position));
  return go;
}

engine::SpriteRenderer& Draw(GameObject& go, engine::SpriteRef sprite, const char* layer,
                             int order) {
  auto& sr = go.AddComponent<engine::SpriteRenderer>();
  sr.sprite = std::move(sprite);
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  return sr;
}

// The collider of a prop; the shapes were checked when the file was read.
void AddCollider(GameObject& go, const ShapeSpec& shape, bool trigger) {
  switch (shape.kind) {
    case ShapeSpec::Kind::Polygon: {
      auto& c = go.AddComponent<engine::PolygonCollider2D>();
      c.SetPaths({shape.points});
      c.isTrigger = trigger;
      break;
    }
    case ShapeSpec::Kind::Circle: {
      auto& c = go.AddComponent<engine::CircleCollider2D>();
      c.SetRadius(shape.radius);
      c.isTrigger = trigger;
      break;
    }
    case ShapeSpec::Kind::Box: {
      auto& c = go.AddComponent<engine::BoxCollider2D>();
      c.SetSize(shape.size);
      c.isTrigger = trigger;
      break;
    }
  }
}

// Sets up what pegs, obstacles and the target have in common. The collider is left to the caller,
// because the target's is a trigger while the others are solid.
GameObject& Prop(const PropSpec& prop, Transform& parent, engine::SpriteRef sprite, int order) {
  auto& go = Child(prop.name.c_str(), parent, prop.position);
  go.transform().SetLocalRotation(engine::Quaternion::EulerZ(prop.rotation));
  go.SetLayer(prop.layer);
  Draw(go, std::move(sprite), "Default", order);
  return go;
}

// Returns the system so that a caller can override a setting: the failed state's puff replaces the
// downward gravity of -4 with 1, so it drifts up.
engine::ParticleSystem& Burst(GameObject& go, Color start, Color end, int count) {
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.burstCount = count;
  ps.startColor = start;
  ps.endColor = end;
  ps.startLifetime = 0.9f;
  ps.startSpeed = 4;
  ps.startSize = 0.25f;
  ps.gravity = {0, -4};
  ps.sortingLayerName = "Foreground";
  return ps;
}

// What the copies of one template share. BuildLevel sees it as const, so making one copy cannot
// change what the next one gets. The peg and obstacle sprites run parallel to the level's lists,
// like the decor.
struct Built {
  std::shared_ptr<const LevelSpec> level;
  LevelAssets assets;
  std::vector<engine::SpriteRef> decor;  // parallel to level->decor
  // Made once per template and shared by every copy.
  std::vector<engine::SpriteRef> pegSprites, obstacleSprites;
  engine::SpriteRef targetSprite, shoulder, home, shield, wonSprite, failedSprite;
  LevelPropAssets props;
};

// Makes one complete copy of the level under `parent`. Creating another child of the root before
// "Playing", "Won" or "Failed" would shift their numbers, so additions belong inside one of them
// or at the end.
GameObject& BuildLevel(const Built& b, Transform* parent) {
  const LevelSpec& level = *b.level;
  std::string name = level.title.empty() ? "Level" : level.title;
  auto& root = engine::NewGameObject("Level", parent);
  root.SetName(name);
  Transform& r = root.transform();

  // child 0: the playing state; its child 0 the hint route.
  auto& playing = Child("Playing", r);
  Transform& p = playing.transform();
  // Must stay the first child made under "Playing", ahead of decor and props, to remain its child
  // 0.
  auto& hint = Child("Hint", p);
  {
    auto& line = hint.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.14f;
    line.numCornerVertices = line.numCapVertices = 4;
    line.sortingLayerName = "Default";
    line.sortingOrder = 5;
    line.startColor = line.endColor = Color(1, 1, 1, 0.55f);
    std::vector<Vector3> points;
    for (auto q : level.hint) points.push_back(At(q));
    line.SetPositions(points);
  }

  for (size_t i = 0; i < level.decor.size(); ++i) {
    const auto& d = level.decor[i];
    auto& go = Child("Decor", p, d.position);
    go.transform().SetLocalRotation(engine::Quaternion::EulerZ(d.rotation));
    go.transform().SetLocalScale({d.scale, d.scale, 1});
    // The list index doubles as the sorting order, so a later decor item is drawn over an earlier
    // one: item 0 gets order 0, item 3 gets order 3.
    Draw(go, b.decor[i], "Background", static_cast<int>(i));
  }

  BuildLevelProps(level, b.props, p);

  auto& home = Child("EndPoint", p, level.endPoint);
  Draw(home, b.home, "Default", 1);
  auto& shoulder = Child("ArmStart", p, level.armStart);
  Draw(shoulder, b.shoulder, "Foreground", 130);

  for (size_t i = 0; i < level.pegs.size(); ++i) {
    const auto& peg = level.pegs[i];
    // BuildLevelTemplate makes the same polygon test to choose between the Peg and ForbiddenPeg
    // looks. Change both together, or a peg's look and its outline will disagree.
    bool wraps = peg.shape.kind == ShapeSpec::Kind::Polygon;
    auto& go = Prop(peg, p, b.pegSprites[i], 20);
    AddCollider(go, peg.shape, false);
    if (wraps) {
      auto& outline = go.AddComponent<SpriteOutlineToggle>();
      outline.color = Color(1, 0.95f, 0.5f, 1);
      outline.thickness = 2;
    }
  }
  for (size_t i = 0; i < level.obstacles.size(); ++i) {
    const auto& obstacle = level.obstacles[i];
    auto& go = Prop(obstacle, p, b.obstacleSprites[i], 30);
    AddCollider(go, obstacle.shape, false);
    // A spin of 0 gets no component at all, so obstacles that stand still have no Spinner.
    if (obstacle.spin != 0) go.AddComponent<Spinner>().degreesPerSecond = obstacle.spin;
    // The route goes under "Playing" and not under the obstacle, which would carry its own path
    // points along as it moved.
    AttachObstaclePath(go, obstacle, p);
  }
  auto& target = Prop(level.target, p, b.targetSprite, 40);
  AddCollider(target, level.target.shape, true);

  // The hand: the controller with its line on "Hand", the logical pivot and the image.
  auto& handObject = Child("Hand", p);
  handObject.AddComponent<engine::LineRenderer>();
  auto& pivot = Child("HandPivot", p, level.handPivot);
  // The pivot and the image start at the same place but are siblings, so the hand's scale and
  // rotation below apply to the image alone.
  auto& image = Child("HandImage", p, level.handPivot);
  image.transform().SetLocalScale({level.handScale, level.handScale, 1});
  // The hand starts out pointing away from the arm start, as it will once it moves.
  if (Vector2 away = level.handPivot - level.armStart; away.sqrMagnitude() > 1e-6f)
    image.transform().SetLocalRotation(
        engine::Quaternion::EulerZ(std::atan2(away.y, away.x) * engine::Mathf::Rad2Deg +
                                   (b.assets.config ? b.assets.config->baseRotationOffset : 0)));
  Draw(image, nullptr, "Foreground", 150);  // the skin is set by HandPivotCollider
  auto& shield = Child("Shield", image.transform());
  // Cancels the scale inherited from the image, so the shield radius stays in world units. With a
  // hand scale of 2 the local scale is 0.5, and 2 * 0.5 gives 1. The hand scale must not be 0; the
  // level parser accepts only positive values.
  shield.transform().SetLocalScale({1 / level.handScale, 1 / level.handScale, 1});
  Draw(shield, b.shield, "Foreground", 160);
  {
    // A gentle shimmer while the shield is up.
    auto& shimmer = shield.AddComponent<engine::ParticleSystem>();
    shimmer.looping = true;
    shimmer.burstCount = 0;
    // With no burst, the particles come from this steady rate: 14 a second living 0.7 seconds
    // keeps about 10 in the air.
    shimmer.rateOverTime = 14;
    shimmer.startLifetime = 0.7f;
    shimmer.startSpeed = 0.8f;
    shimmer.startSize = 0.12f;
    shimmer.startColor = Color(0.8f, 0.95f, 1, 0.9f);
    shimmer.endColor = Color(0.4f, 0.8f, 1, 0);
    shimmer.gravity = {0, 0.5f};
  }
  shield.SetActive(false);
  auto& end = Child("StuckPointEnd", p, level.endPoint);

  // Added once the objects it refers to exist. What it is given belongs to this same copy of the
  // level, apart from the configuration, which is shared by every level.
  auto& hand = handObject.AddComponent<DragHand2D>();
  hand.config = b.assets.config;
  hand.armStart = &shoulder.transform();
  hand.handPivot = &pivot.transform();
  hand.handVisual = &image.transform();
  hand.stuckPointEnd = &end.transform();
  hand.ProtectionShieldParticle = &shield;
  hand.CompleteImediatelyOnStick = level.CompleteImediatelyOnStick;
  // A mask has one bit per layer, so the layer number is turned into a bit: layer 8 becomes 1 <<
  // 8, which is 256.
  hand.turnPointLayers = engine::LayerMask(1u << level.turnPointLayer);
  hand.lineWidth = 0.16f;
  hand.lineColor = Color(0.13f, 0.1f, 0.16f, 1);
  hand.lineFinishColor = Color(0.2f, 0.85f, 0.35f, 1);

  // Sits on the image, whose renderer was given no sprite above, and needs both the controller and
  // the skins.
  auto& handCollider = image.AddComponent<HandPivotCollider>();
  handCollider.controller = &hand;
  handCollider.handSetter = b.assets.hands;

  // child 1: the won state: the prize at home and a shower of sparkles.
  auto& won = Child("Won", r);
  // Uses the same sprite as the target, placed at the end point, so the prize appears to have been
  // brought home.
  auto& prize = Child("Prize", won.transform(), level.endPoint);
  Draw(prize, b.wonSprite, "Foreground", 40);
  auto& sparkle = Child("Sparkles", won.transform(), level.endPoint);
  Burst(sparkle, Color(1, 0.95f, 0.4f, 1), Color(0.4f, 1, 0.6f, 0), 40);

  // child 2: the failed state: the prize left where it was, a grey puff over it.
  auto& failed = Child("Failed", r);
  // The position comes from the level file, not from wherever the target is when the level fails.
  auto& lost = Child("Lost", failed.transform(), level.target.position);
  Draw(lost, b.failedSprite, "Foreground", 40);
  auto& puff = Child("Puff", failed.transform(), level.target.position);
  Burst(puff, Color(0.6f, 0.6f, 0.65f, 0.9f), Color(0.3f, 0.3f, 0.35f, 0), 24).gravity = {0, 1};
  return root;
}

}  // namespace

// Does the work that can fail before any template exists, so a returned template has all its
// sprites. `folders` is used only during this call. Errors name the place in the level file, for
// example "/decor/0/sprite" for the first decor item.
Result<engine::TemplateRef> BuildLevelTemplate(std::shared_ptr<const LevelSpec> level,
                                               const LevelAssets& assets, AssetFolders& folders) {
  auto built = std::make_shared<Built>();
  built->level = level;
  built->assets = assets;
  for (size_t i = 0; i < level->decor.size(); ++i) {
    auto sprite = folders.Sprite(level->decor[i].sprite, level->file,
                                 "/decor/" + std::to_string(i) + "/sprite");
    if (!sprite) return sprite.error();
    built->decor.push_back(sprite.value());
  }
  auto props = ResolveLevelPropAssets(*level, folders);
  if (!props) return props.error();
  built->props = std::move(props.value());
  // One sprite is pushed per peg, in list order, because BuildLevel picks them by the peg's index.
  // The obstacles below follow the same rule.
  for (const auto& peg : level->pegs)
    built->pegSprites.push_back(PropSprite(
        peg.shape, peg.color,
        peg.shape.kind == ShapeSpec::Kind::Polygon ? PropLook::Peg : PropLook::ForbiddenPeg));
  for (const auto& obstacle : level->obstacles)
    built->obstacleSprites.push_back(
        PropSprite(obstacle.shape, obstacle.color, PropLook::Obstacle));
  built->targetSprite = PropSprite(level->target.shape, level->target.color, PropLook::Target);
  built->wonSprite = built->targetSprite;
  // The target's shape again in grey, so the lost prize keeps its outline but not its colour.
  built->failedSprite =
      PropSprite(level->target.shape, Color(0.55f, 0.55f, 0.6f, 1), PropLook::Target);
  built->shoulder =
      DiscSprite(0.3f, Color(0.35f, 0.37f, 0.45f, 1), Color(0.15f, 0.15f, 0.2f, 1), 0.05f);
  built->home = RingSprite(0.5f, Color(1, 1, 1, 0.5f), 0.06f);
  built->shield = DiscSprite(level->shieldRadius, level->shieldColor, Color(1, 1, 1, 0.8f), 0.04f);
  std::string name = level->file;
  // The function captures the shared pointer by value, so the record and its sprites live as long
  // as the template does.
  return std::make_shared<const engine::Template>(
      name, [built](Transform* parent) -> GameObject& { return BuildLevel(*built, parent); });
}

}  // namespace game
