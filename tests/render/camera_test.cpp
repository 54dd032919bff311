// Orthographic camera: screen <-> world conversion, aspect from the screen size, main().
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

using namespace engine;

namespace {

// Checks an orthographic camera against view corners worked out by hand, and then which camera
// main() picks. MakeCamera builds tagged cameras, and the tests change the screen size, rotation
// or enabled state and ask again. LogHas searches the stored log lines for the error about a
// refused screen size.
bool LogHas(Engine& e, std::string_view part) {
  for (const auto& l : e.log().lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

class CameraTest : public ::testing::Test {
 protected:
  Engine engine;
  Camera& MakeCamera(Vector3 position, float size) {
    GameObject& go = engine.CreateGameObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition(position);
    Camera& cam = go.AddComponent<Camera>();
    // Half the height of the view in world units. The half width is this times the aspect.
    cam.orthographicSize = size;
    return cam;
  }
};

TEST_F(CameraTest, DefaultScreenIsPortrait540By960) {
  Camera& cam = MakeCamera({0, 0, -10}, 5);
  EXPECT_EQ(cam.pixelWidth(), 540);
  EXPECT_EQ(cam.pixelHeight(), 960);
  EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
}

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheView) {
  Camera& cam = MakeCamera({2, 1, -10}, 5);
  Vector3 centre = cam.ScreenToWorldPoint({270, 480, 0});
  EXPECT_NEAR(centre.x, 2, 1e-5);
  EXPECT_NEAR(centre.y, 1, 1e-5);
  EXPECT_NEAR(centre.z, -10, 1e-5);  // camera z + depth 0
  // The half width is 5 * 0.5625 = 2.8125, so the corner is at (4.8125, 6), and depth 10 brings z
  // from -10 to 0.
  Vector3 topRight = cam.ScreenToWorldPoint({540, 960, 10});
  EXPECT_NEAR(topRight.x, 2 + 5 * 0.5625f, 1e-4);
  EXPECT_NEAR(topRight.y, 1 + 5, 1e-4);
  EXPECT_NEAR(topRight.z, 0, 1e-5);
  Vector3 bottomLeft = cam.ScreenToWorldPoint({0, 0, 0});
  EXPECT_NEAR(bottomLeft.x, 2 - 5 * 0.5625f, 1e-4);
  EXPECT_NEAR(bottomLeft.y, 1 - 5, 1e-4);
}

TEST_F(CameraTest, RoundTripFollowsSizeScreenAndRotation) {
  Camera& cam = MakeCamera({-3, 4, -10}, 7);
  Screen::SetResolution(1080, 1920);
  // Turned, so that screen x and y both enter each world coordinate and a swapped or missing
  // rotation would show.
  cam.transform().SetEulerZ(30);
  for (Vector3 s : {Vector3{0, 0, 10}, Vector3{100, 700, 10}, Vector3{1079, 1919, 10}}) {
    Vector3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s));
    EXPECT_NEAR(back.x, s.x, 1e-2);
    EXPECT_NEAR(back.y, s.y, 1e-2);
    EXPECT_NEAR(back.z, s.z, 1e-4);
  }
  // A wider screen shows more world to the sides, the same height.
  Screen::SetResolution(960, 960);
  cam.transform().SetEulerZ(0);
  EXPECT_FLOAT_EQ(cam.aspect(), 1);
  // With an aspect of 1 the half width equals the size, 7, so the corner is at (4, 11).
  EXPECT_NEAR(cam.ScreenToWorldPoint({960, 960, 0}).x, -3 + 7, 1e-4);
  EXPECT_NEAR(cam.ScreenToWorldPoint({960, 960, 0}).y, 4 + 7, 1e-4);
}

TEST_F(CameraTest, BadScreenSizeIsRefused) {
  engine.log().SetSink({});
  Screen::SetResolution(0, 100);
  // A zero in one dimension refuses the whole call, so the default width stays.
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_TRUE(LogHas(engine, "Screen size"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  GameObject& untagged = engine.CreateGameObject("Other");
  untagged.AddComponent<Camera>();
  // An enabled camera without the tag does not count.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = MakeCamera({}, 5);
  Camera& b = MakeCamera({}, 5);
  EXPECT_EQ(Camera::main(), &a);
  a.set_enabled(false);
  EXPECT_EQ(Camera::main(), &b);
  // The camera stays enabled, but its object is inactive, which also rules it out.
  b.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
