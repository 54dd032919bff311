/*
 * Builds the hand configuration and the hand-skin list from JSON text. Both parsers read through a
 * JsonReader that remembers failure, so fields can be read one after another with a single check
 * before returning. Sounds and sprites are loaded through AssetFolders during parsing, and their
 * errors are passed to the reader with the pointer of the item that named them.
 */
#include "game/content/config_loader.h"

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/text.h"
#include "engine/render/particle_system.h"
#include "game/content/json_reader.h"

namespace game {

namespace {

using Node = JsonReader::Node;

// Sets one bit per named layer: names that resolve to layers 8 and 10 give 0x100 | 0x400 = 0x500.
// An absent node gives the default mask, and repeated names change nothing because the bits are
// ORed.
engine::LayerMask ReadMask(const Node& node) {
  engine::LayerMask mask;
  if (!node.present()) return mask;
  for (size_t i = 0, n = node.ArraySize(); i < n && !node.failed(); ++i) {
    Node item = node.At(i);
    std::string name = item.String();
    if (item.failed()) break;
    int layer = engine::LayerMask::NameToLayer(name);
    // A negative index means the name is not defined; it must not reach the shift below, where a
    // negative count is undefined behaviour.
    if (layer < 0) {
      item.Fail("unknown layer \"" + engine::Excerpt(name) + "\"");
      break;
    }
    mask.value |= 1u << layer;
  }
  return mask;
}

// The initial values double as the defaults for keys missing from the effect object, so an empty
// object still describes a full effect with a burst of 24.
struct HitEffect {
  int burstCount = 24;
  float startLifetime = 0.5f;
  float startSpeed = 4;
  float startSize = 0.22f;
  engine::Color startColor{1, 0.87f, 0.33f, 1};
  engine::Color endColor{1, 0.2f, 0, 0};
};

// The lambda holds its own copy of the effect because it runs whenever the template is
// instantiated, long after the parser's local HitEffect is gone. The system's duration is set to
// the particle lifetime, so the file has no separate key for it.
engine::TemplateRef HitEffectTemplate(const HitEffect& e) {
  return std::make_shared<engine::Template>(
      "HitParticle", [e](engine::Transform* parent) -> engine::GameObject& {
        auto& go = engine::NewGameObject("HitParticle", parent);
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        ps.burstCount = e.burstCount;
        ps.startLifetime = e.startLifetime;
        ps.startSpeed = e.startSpeed;
        ps.startSize = e.startSize;
        ps.startColor = e.startColor;
        ps.endColor = e.endColor;
        ps.duration = e.startLifetime;
        ps.gravity = {0, -3};
        return go;
      });
}

}  // namespace

Result<DragHandConfigRef> ParseDragHandConfig(const std::string& text, const std::string& file,
                                              AssetFolders& assets) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) return parsed.error();
  JsonReader reader(parsed.value(), file);
  Node root = reader.root();
  if (!root.IsObject()) return ContentError{file, "/", "expected an object"};
  root.AllowOnly({"maxDistance", "returnSpeed", "baseRotationOffset", "obstacleLayer", "stickLayer",
                  "stretchSound", "returnSound", "hitSound", "stretchVolume", "returnVolume",
                  "hitSoundVolume", "allowStick", "failOnObstacle", "hitParticlePrefab",
                  "particleDestroyTime"});
  auto config = std::make_shared<DragHandConfigSO>();
  // The value already in the new config is handed over as the fallback, which leaves the default
  // for this key and the next to DragHandConfigSO.
  config->maxDistance = root.Optional("maxDistance").Positive(config->maxDistance);
  config->returnSpeed = root.Optional("returnSpeed").Positive(config->returnSpeed);
  config->baseRotationOffset = root.Optional("baseRotationOffset").Float(0);
  config->obstacleLayer = ReadMask(root.Optional("obstacleLayer"));
  config->stickLayer = ReadMask(root.Optional("stickLayer"));

  // Loads an optional sound into `out`. A missing key leaves `out` as it was, and an earlier
  // failure anywhere in the file skips the load, so no clip is read for a config that will be
  // rejected.
  auto clip = [&](const char* key, engine::AudioClipRef& out) {
    Node node = root.Optional(key);
    if (!node.present() || root.failed()) return;
    std::string name = node.String();
    if (root.failed()) return;
    auto loaded = assets.Clip(name, file, node.pointer());
    if (!loaded) {
      reader.Fail(node.pointer(), loaded.error().message);
      return;
    }
    out = loaded.value();
  };
  clip("stretchSound", config->stretchSound);
  clip("returnSound", config->returnSound);
  clip("hitSound", config->hitSound);
  config->stretchVolume = root.Optional("stretchVolume").NonNegative(1);
  config->returnVolume = root.Optional("returnVolume").NonNegative(1);
  config->hitSoundVolume = root.Optional("hitSoundVolume").NonNegative(1);
  config->allowStick = root.Optional("allowStick").Bool(true);
  config->failOnObstacle = root.Optional("failOnObstacle").Bool(true);
  // A missing key and an explicit null both leave hitParticlePrefab unset by this parser; an
  // object, even an empty one, builds a template.
  if (Node effect = root.Optional("hitParticlePrefab"); effect.present() && !effect.failed()) {
    if (!effect.IsNull()) {
      effect.AllowOnly(
          {"burstCount", "startLifetime", "startSpeed", "startSize", "startColor", "endColor"});
      HitEffect e;
      e.burstCount = effect.Optional("burstCount").Int(e.burstCount);
      // 1 and 500 are accepted, 0 and 501 are not. The node is fetched again so that the error
      // points at burstCount and not at the whole effect.
      if (!effect.failed() && (e.burstCount < 1 || e.burstCount > 500))
        effect.Optional("burstCount").Fail("expected 1 to 500 particles");
      e.startLifetime = effect.Optional("startLifetime").Positive(e.startLifetime);
      e.startSpeed = effect.Optional("startSpeed").NonNegative(e.startSpeed);
      e.startSize = effect.Optional("startSize").Positive(e.startSize);
      e.startColor = effect.Optional("startColor").Color(e.startColor);
      e.endColor = effect.Optional("endColor").Color(e.endColor);
      if (!effect.failed()) config->hitParticlePrefab = HitEffectTemplate(e);
    }
  }
  config->particleDestroyTime = root.Optional("particleDestroyTime").NonNegative(1);
  if (reader.failed()) return reader.error();
  return config;
}

Result<HandSetterRef> ParseHandSkins(const std::string& text, const std::string& file,
                                     AssetFolders& assets) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) return parsed.error();
  JsonReader reader(parsed.value(), file);
  Node root = reader.root();
  if (!root.IsObject()) return ContentError{file, "/", "expected an object"};
  root.AllowOnly({"HandsSprites"});
  Node list = root.Required("HandsSprites");
  auto skins = std::make_shared<HandSetterSo>();
  size_t n = list.ArraySize(kMaxHandSkins, "hand skins");
  // The failed() test comes first so that a list already reported as missing or malformed is not
  // reported as empty too.
  if (!reader.failed() && n == 0) list.Fail("needs at least one hand skin");
  for (size_t i = 0; i < n && !reader.failed(); ++i) {
    Node item = list.At(i);
    std::string name = item.String();
    if (reader.failed()) break;
    auto sprite = assets.Sprite(name, file, item.pointer());
    if (!sprite) {
      reader.Fail(item.pointer(), sprite.error().message);
      break;
    }
    // Skins keep the order of the file, so a position in HandsSprites matches the position in the
    // JSON list.
    skins->HandsSprites.push_back(sprite.value());
  }
  if (reader.failed()) return reader.error();
  return skins;
}

}  // namespace game
