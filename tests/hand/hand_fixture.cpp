/*
 * Builds the hand controller's test level in code and turns points in world units into touches on
 * the screen. The constructor prepares the layers, the screen and the camera, so pegs and
 * obstacles can be added before Build creates the arm, the hand and, if wanted, the level
 * controller. From then on Frame is the one way forward: Touch and Drag go through it, and it sets
 * the touches before stepping the engine. Results are read from the objects themselves, from the
 * line and from the stored settings that tell a win from a failure.
 */
#include "tests/hand/hand_fixture.h"

#include <cmath>

#include "game/controller/hand_pivot_collider.h"
#include "game/controller/hand_setter_so.h"

namespace handtest {

using engine::GameObject;
using engine::TouchPhase;

// One square serves as the filled shape, the outline and the bounds, so a half of 0.25 gives a
// sprite 0.5 units wide whose outline()[0] is those four corners.
std::shared_ptr<const engine::Sprite> SquareSprite(const std::string& name, float half) {
  std::vector<Vector2> square{{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  engine::SpriteShape shape;
  shape.points = square;
  shape.fill = engine::Color::white();
  return std::make_shared<engine::Sprite>(name, std::vector<engine::SpriteShape>{shape},
                                          std::vector<std::vector<Vector2>>{square},
                                          Vector2(-half, -half), Vector2(half, half));
}

// Two calls with the same name give two separate clips, so a test has to compare against the
// reference it put in the config.
engine::AudioClipRef Clip(const std::string& name, float length) {
  return std::make_shared<engine::AudioClip>(name, name + ".wav", length);
}

HandLevel::HandLevel() : engine_(std::make_unique<engine::Engine>()) {
  engine_->log().SetSink({});
  engine::LayerMask::DefineLayer(kTurnPointLayer, "TurnPoint");
  engine::LayerMask::DefineLayer(kObstacleLayer, "Obstacle");
  engine::LayerMask::DefineLayer(kStickLayer, "Stick");

  // 32 pixels per world unit, centred on the origin: dyadic points convert exactly.
  engine::Screen::SetResolution(512, 1024);
  GameObject& camObject = engine_->CreateGameObject("Main Camera");
  camObject.SetTag("MainCamera");
  camObject.transform().SetPosition({0, 0, -10});
  camera = &camObject.AddComponent<engine::Camera>();
  // This is half the height of the view: 1024 pixels over 32 units gives the 32 pixels per unit.
  // The width of 512 pixels then shows x from -8 to 8, and test points should stay within that.
  camera->orthographicSize = 16;

  // The masks go into the config here, not in Build, so a test can still change them before the
  // hand wakes.
  config->obstacleLayer = obstacleMask;
  config->stickLayer = stickMask;
}

HandLevel::~HandLevel() = default;

void HandLevel::Build(LevelOptions options) {
  // Holds back waking until Build returns, so the hand finds its references, its line renderer and
  // any changes from configureHand already set.
  engine::Engine::BuildScope build(*engine_);
  // Without the controller gm stays empty, and LevelEnded, LevelWon and LevelFailed all return
  // false.
  if (options.withLevelController) {
    GameObject& gmObject = engine_->CreateGameObject("GameManager");
    gm = &gmObject.AddComponent<game::GameManager>();
  }

  levelRoot = &engine_->CreateGameObject("Level");
  engine::Transform* root = &levelRoot->transform();
  armStart = &engine_->CreateGameObject("ArmStart", root).transform();
  armStart->SetPosition(options.armStart);
  pivot = &engine_->CreateGameObject("HandPivot", root).transform();
  pivot->SetPosition(options.handStart);
  GameObject& image = engine_->CreateGameObject("HandImage", root);
  visual = &image.transform();
  visual->SetPosition(options.handStart);
  auto& imageRenderer = image.AddComponent<engine::SpriteRenderer>();
  imageRenderer.sprite = SquareSprite("hand", 0.25f);
  endPoint = &engine_->CreateGameObject("StuckPointEnd", root).transform();
  endPoint->SetPosition(options.stuckPointEnd);
  shield = &engine_->CreateGameObject("Shield", root);
  shield->SetActive(false);

  GameObject& handObject = engine_->CreateGameObject("DragHand", root);
  if (options.withLineRenderer) handObject.AddComponent<engine::LineRenderer>();
  hand = &handObject.AddComponent<game::DragHand2D>();
  hand->config = config;
  hand->armStart = armStart;
  hand->handPivot = pivot;
  hand->handVisual = visual;
  hand->stuckPointEnd = endPoint;
  hand->ProtectionShieldParticle = shield;
  hand->turnPointLayers = turnPointMask;
  // Runs after the default references are set; any earlier and they would overwrite what the test
  // changed.
  if (configureHand) configureHand(*hand);

  // Comes after the hand is created because the trigger needs a pointer to it as its controller.
  if (options.withHandCollider) {
    auto skins = std::make_shared<game::HandSetterSo>();
    skins->HandsSprites.push_back(SquareSprite("hand", 0.25f));
    auto& pivotCollider = image.AddComponent<game::HandPivotCollider>();
    pivotCollider.controller = hand;
    pivotCollider.handSetter = skins;
  }
}

// The object is left where it was created and the path carries the position, whereas AddCircle and
// AddBox move the transform. A path that is refused fails the test, but the object is still
// returned.
GameObject& HandLevel::AddPolygon(const std::string& name, int layer,
                                  std::vector<Vector2> worldPath, bool outline) {
  GameObject& o = engine_->CreateGameObject(name);
  o.SetLayer(layer);
  auto& polygon = o.AddComponent<engine::PolygonCollider2D>();
  auto result = polygon.SetPath(0, std::move(worldPath));
  EXPECT_TRUE(result.ok) << name << ": " << result.error;
  if (outline) {
    o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<game::SpriteOutlineToggle>();
  }
  return o;
}

GameObject& HandLevel::AddRect(const std::string& name, int layer, Vector2 min, Vector2 max,
                               bool outline) {
  // The corners run counterclockwise from min, provided min is the lower left one.
  return AddPolygon(name, layer, {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}},
                    outline);
}

GameObject& HandLevel::AddCircle(const std::string& name, int layer, Vector2 center, float radius) {
  GameObject& o = engine_->CreateGameObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(center);
  auto result = o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
  EXPECT_TRUE(result.ok) << name << ": " << result.error;
  return o;
}

GameObject& HandLevel::AddBox(const std::string& name, int layer, Vector2 center, Vector2 size) {
  GameObject& o = engine_->CreateGameObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(center);
  auto result = o.AddComponent<engine::BoxCollider2D>().SetSize(size);
  EXPECT_TRUE(result.ok) << name << ": " << result.error;
  return o;
}

// The camera does the conversion, so the controller's own way back to world units is tested too.
// World (1, 0) becomes pixel (288, 512).
engine::Touch HandLevel::MakeTouch(TouchPhase phase, Vector2 world, int fingerId) const {
  Vector3 screen = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
  engine::Touch t{};
  t.fingerId = fingerId;
  t.position = Vector2(screen.x, screen.y);
  t.phase = phase;
  return t;
}

void HandLevel::Frame(std::vector<engine::Touch> touches) {
  // The touches must be in place before the step that reads them. An empty list also clears those
  // of the frame before.
  engine::InputState::Of(*engine_).SetTouches(std::move(touches));
  engine_->Step(kDt);
}

void HandLevel::Touch(TouchPhase phase, Vector2 world, int fingerId) {
  Frame({MakeTouch(phase, world, fingerId)});
}

// Takes one frame more than there are points, for the initial grab. No Ended is sent, so the
// finger is still down afterwards and the test must lift it itself.
void HandLevel::Drag(std::vector<Vector2> points) {
  Touch(TouchPhase::Began, Visual().xy());
  for (Vector2 p : points) Touch(TouchPhase::Moved, p);
}

std::vector<Vector3> HandLevel::LinePoints() const {
  return Access::line(*hand)->positions();
}

bool HandLevel::LevelWon() const {
  return LevelEnded() && engine::PlayerPrefs::GetInt("CompleteInterstitialAd", 0) == 1;
}

bool HandLevel::LevelFailed() const {
  // The key must keep exactly this spelling; any other would read the default 0 and report no
  // failure.
  return LevelEnded() && engine::PlayerPrefs::GetInt("FaildInterstitialAd", 0) == 1;
}

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance) {
  // Compares each axis on its own with the limit included, so the distance may be slightly above
  // the tolerance. A NaN coordinate makes the comparison false and counts as not near.
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
      std::fabs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", " << b.y
         << ", " << b.z << ")";
}

}  // namespace handtest
