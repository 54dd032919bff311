// The scene fader, the blink and the two pulses: alpha and scale frame by frame on game
// time, their edge cases, and a frozen clock holding them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/ui/scene_fader.h"
#include "game/ui/ui_blink.h"
#include "game/ui/ui_pulse_effects.h"

namespace {

constexpr float kDt = 0.25f;
const engine::Color kTint{0.2f, 0.4f, 0.6f, 0.3f};

struct Fixture {
  engine::Engine engine;
  Fixture() { engine.log().SetSink({}); }
  engine::Image& MakeImage(const char* name = "Fade") {
    auto& image = engine.CreateGameObject(name).AddComponent<engine::Image>();
    image.color = kTint;
    return image;
  }
};

// The alpha after each of `frames` frames, checking that the tint's colour stays.
std::vector<float> Alphas(Fixture& f, const engine::Image& image, int frames) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    f.engine.Step(kDt);
    EXPECT_FLOAT_EQ(image.color.r, kTint.r);
    EXPECT_FLOAT_EQ(image.color.b, kTint.b);
    out.push_back(image.color.a);
  }
  return out;
}

void ExpectAlphas(const std::vector<float>& got, const std::vector<float>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], expected[i], 1e-5) << "frame " << i + 1;
}

struct FaderCase {
  std::string label;
  float duration;
  bool imageDisabled;
  std::vector<float> alphas;  // after each frame
};
void PrintTo(const FaderCase& c, std::ostream* os) {
  *os << c.label;
}
class FaderTest : public ::testing::TestWithParam<FaderCase> {};

TEST_P(FaderTest, FadesInFromOpaqueOnTheFirstFrame) {
  const FaderCase& c = GetParam();
  Fixture f;
  auto& image = f.MakeImage();
  // A disabled image is not drawn, but its alpha is kept for when it is enabled.
  if (c.imageDisabled) image.set_enabled(false);
  auto& fader = f.engine.CreateGameObject("Fader").AddComponent<game::SceneFader>();
  fader.fadeImage = &image;
  fader.fadeDuration = c.duration;
  ExpectAlphas(Alphas(f, image, static_cast<int>(c.alphas.size())), c.alphas);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaderTest,
    ::testing::Values(FaderCase{"one_second", 1, false, {0.75f, 0.5f, 0.25f, 0, 0, 0}},
                      FaderCase{"image_disabled", 1, true, {0.75f, 0.5f, 0.25f, 0, 0}},
                      // The last step is clamped: never below 0.
                      FaderCase{"uneven", 0.6f, false, {1 - 0.25f / 0.6f, 1 - 0.5f / 0.6f, 0, 0}},
                      FaderCase{"zero", 0, false, {0, 0}},
                      FaderCase{"negative", -1, false, {0, 0}}));

TEST(SceneFader, FadeOutStartsFromClearAndEndsExactlyOpaqueAlsoDuringTheFadeIn) {
  Fixture f;
  auto& image = f.MakeImage();
  auto& fader = f.engine.CreateGameObject("Fader").AddComponent<game::SceneFader>();
  fader.fadeImage = &image;
  f.engine.Step(kDt);
  EXPECT_FLOAT_EQ(image.color.a, 0.75f);
  fader.StartFadeOut();  // its first step runs now, from 0
  EXPECT_FLOAT_EQ(image.color.a, 0.25f);
  // Both write every frame (the fade-in first) until the fade-in ends; then only the fade-out.
  ExpectAlphas(Alphas(f, image, 4), {0.5f, 0.75f, 1, 1});

  // With no duration the fade-out is opaque at once.
  fader.fadeDuration = 0;
  image.color.a = 0.3f;
  fader.StartFadeOut();
  EXPECT_FLOAT_EQ(image.color.a, 1);
}

TEST(SceneFader, AFrozenClockHoldsTheFade) {
  Fixture f;
  auto& image = f.MakeImage();
  auto& fader = f.engine.CreateGameObject("Fader").AddComponent<game::SceneFader>();
  fader.fadeImage = &image;
  f.engine.Step(kDt);
  engine::Time::SetTimeScale(0);
  ExpectAlphas(Alphas(f, image, 3), {0.75f, 0.75f, 0.75f});
  engine::Time::SetTimeScale(1);
  ExpectAlphas(Alphas(f, image, 4), {0.5f, 0.25f, 0, 0});
}

TEST(SceneFader, WithoutAnImageItSaysSoOnceAndDoesNothing) {
  Fixture f;
  auto& fader = f.engine.CreateGameObject("Fader").AddComponent<game::SceneFader>();
  f.engine.Step(kDt);
  fader.StartFadeOut();
  f.engine.Step(kDt);
  EXPECT_EQ(f.engine.log().Count("SceneFader on \"Fader\": no fade image; the scene does not fade"),
            1u);
  EXPECT_EQ(f.engine.log().lines().size(), 1u);

  // An image destroyed mid-fade ends the fade quietly.
  Fixture g;
  auto& image = g.MakeImage();
  auto& other = g.engine.CreateGameObject("Fader").AddComponent<game::SceneFader>();
  other.fadeImage = &image;
  g.engine.Step(kDt);
  engine::Destroy(image.gameObject());
  g.engine.Step(kDt);
  g.engine.Step(kDt);
  EXPECT_TRUE(g.engine.log().lines().empty());
}

// A blink on an object that starts inactive, enabled after one frame (so the frame time is
// known when its fade takes its first step).
struct Blink {
  Fixture f;
  engine::Image* image = nullptr;
  game::UIBlink* blink = nullptr;
  explicit Blink(float duration) {
    auto& go = f.engine.CreateGameObject("Flash");
    go.SetActive(false);
    image = &go.AddComponent<engine::Image>();
    image->color = kTint;
    blink = &go.AddComponent<game::UIBlink>();
    blink->blinkDuration = duration;
    f.engine.Step(kDt);
    EXPECT_FLOAT_EQ(image->color.a, kTint.a);
  }
};

TEST(UIBlink, EachEnableFadesOnceFromOpaque) {
  Blink b(1);
  b.blink->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(b.image->color.a, 0.75f);  // set to 1, then the first step
  ExpectAlphas(Alphas(b.f, *b.image, 5), {0.5f, 0.25f, 0, 0, 0});
}

TEST(UIBlink, ReenabledHalfwayStartsAFreshFullFadeAndTheOldOneNoLongerWrites) {
  Blink b(1);
  b.blink->gameObject().SetActive(true);
  b.f.engine.Step(kDt);
  EXPECT_FLOAT_EQ(b.image->color.a, 0.5f);
  // Disabling the component alone does not end its routine: the new enable must stop it.
  engine::Coroutine old = b.blink->blinkRoutine;
  b.blink->set_enabled(false);
  EXPECT_TRUE(b.f.engine.IsRoutineRunning(old));
  b.blink->set_enabled(true);
  EXPECT_FALSE(b.f.engine.IsRoutineRunning(old));
  EXPECT_FLOAT_EQ(b.image->color.a, 0.75f);
  ExpectAlphas(Alphas(b.f, *b.image, 4), {0.5f, 0.25f, 0, 0});
}

TEST(UIBlink, ZeroDurationGoesStraightToClearAndNoImageIsOneErrorLine) {
  Blink b(0);
  b.blink->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(b.image->color.a, 0);

  Fixture f;
  auto& go = f.engine.CreateGameObject("Bare");
  auto& blink = go.AddComponent<game::UIBlink>();
  blink.set_enabled(false);
  blink.set_enabled(true);
  f.engine.Step(kDt);
  EXPECT_EQ(f.engine.log().Count("UIBlink on \"Bare\": no UI image to blink"), 1u);
}

struct PulseCase {
  std::string label;
  int frames;  // of pi/12 s each: game time pi/12 x frames
  engine::Vector3 bubble;
  engine::Vector3 jelly;
  float jellyDegrees;  // about z, on top of the start rotation of 30
};
void PrintTo(const PulseCase& c, std::ostream* os) {
  *os << c.label;
}
class PulseTest : public ::testing::TestWithParam<PulseCase> {};

TEST_P(PulseTest, ScaleAndRotationFollowGameTime) {
  const PulseCase& c = GetParam();
  Fixture f;
  auto& bubbleObject = f.engine.CreateGameObject("Bubble");
  bubbleObject.transform().SetLocalScale({2, 2, 1});
  bubbleObject.AddComponent<game::UIBubbleEffect>();
  auto& jellyObject = f.engine.CreateGameObject("Jelly");
  jellyObject.transform().SetLocalScale({2, 4, 3});
  jellyObject.transform().SetLocalRotation(engine::Quaternion::EulerZ(30));
  jellyObject.AddComponent<game::UIJellyEffect>();
  const float step = std::numbers::pi_v<float> / 12;
  if (c.frames == 0) {
    engine::Time::SetTimeScale(0);  // the first frame at game time 0
    f.engine.Step(step);
  }
  for (int i = 0; i < c.frames; ++i) f.engine.Step(step);
  auto near = [](engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
  };
  near(bubbleObject.transform().localScale(), c.bubble);
  near(jellyObject.transform().localScale(), c.jelly);
  EXPECT_NEAR(jellyObject.transform().localRotation().eulerZ(), 30 + c.jellyDegrees, 1e-3);
}

// Bubble: 1 + 0.05 sin(2T). Jelly: x 1 + 0.04 sin(2T), y 1 + 0.06 cos(2T), 2 sin(1.5T) degrees.
INSTANTIATE_TEST_SUITE_P(
    Table, PulseTest,
    ::testing::Values(PulseCase{"t0", 0, {2, 2, 1}, {2, 4 * 1.06f, 3}, 0},
                      PulseCase{"quarter_pi",
                                3,
                                {2.1f, 2.1f, 1.05f},
                                {2.08f, 4, 3},
                                2 * std::sin(1.5f * std::numbers::pi_v<float> / 4)},
                      PulseCase{"three_quarter_pi",
                                9,
                                {1.9f, 1.9f, 0.95f},
                                {1.92f, 4, 3},
                                2 * std::sin(1.5f * 3 * std::numbers::pi_v<float> / 4)}));

// The rocking turns the element about its own z axis: the start rotation is the left factor.
// Tipped 90 degrees about x first, its own x and y axes swing in the world's x-z plane.
TEST(Pulses, TheJellyRocksAboutTheElementsOwnAxis) {
  Fixture f;
  auto& go = f.engine.CreateGameObject("Jelly");
  go.transform().SetLocalRotation(engine::Quaternion::AngleAxis(90, {1, 0, 0}));
  go.AddComponent<game::UIJellyEffect>().rotationAmount = 30;
  const float step = std::numbers::pi_v<float> / 12;
  for (int i = 0; i < 3; ++i) f.engine.Step(step);  // game time pi/4
  const float a =
      30 * std::sin(1.5f * std::numbers::pi_v<float> / 4) * std::numbers::pi_v<float> / 180;
  const engine::Quaternion r = go.transform().localRotation();
  const engine::Vector3 x = r * engine::Vector3{1, 0, 0}, y = r * engine::Vector3{0, 1, 0};
  EXPECT_NEAR(x.x, std::cos(a), 1e-4);
  EXPECT_NEAR(x.y, 0, 1e-4);
  EXPECT_NEAR(x.z, std::sin(a), 1e-4);
  EXPECT_NEAR(y.x, -std::sin(a), 1e-4);
  EXPECT_NEAR(y.y, 0, 1e-4);
  EXPECT_NEAR(y.z, std::cos(a), 1e-4);
}

TEST(Pulses, AFrozenClockHoldsThem) {
  Fixture f;
  auto& go = f.engine.CreateGameObject("Bubble");
  go.AddComponent<game::UIBubbleEffect>();
  f.engine.Step(0.1f);
  engine::Vector3 before = go.transform().localScale();
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 5; ++i) f.engine.Step(0.1f);
  EXPECT_FLOAT_EQ(go.transform().localScale().x, before.x);
  EXPECT_NE(before.x, 1.0f);
}

}  // namespace
