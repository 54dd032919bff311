// Buttons: when a press runs, and which taps press which button.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"

using namespace engine;

namespace {

// Feeds made-up touches to the UI input and counts how often each button's listeners run. SetUp
// makes a canvas and a touch source that hands over whatever is in pending. Tap fills pending and
// steps a frame for each half of a tap, while other tests call Press directly. The screen starts
// at the canvas's reference size, so touch pixels and canvas units agree until a test changes the
// resolution.
class ButtonTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* canvas = nullptr;
  std::vector<PointerTouch> pending;

  void SetUp() override {
    canvas = &engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The exchange empties pending as it is read, so a touch is delivered in one frame and not
    // repeated in the next.
    engine.Subsystem<UiInput>().SetTouchSource([this] { return std::exchange(pending, {}); });
  }
  // A 100 x 100 button centred at (x, y) on the reference canvas.
  Button& MakeButton(const char* name, Vector2 centre, int* presses, Transform* parent = nullptr) {
    GameObject& go = engine.CreateGameObject(name, parent ? parent : &canvas->transform());
    // Anchored at the canvas corner (0, 0), so centre is also the canvas position, and the button
    // reaches 50 units to each side.
    go.AddComponent<RectTransform2D>().Place({0, 0}, centre, {100, 100});
    go.AddComponent<Image>();
    Button& b = go.AddComponent<Button>();
    // The listener keeps the pointer, so the counter must live as long as the button can be
    // pressed.
    b.AddListener([presses] { ++*presses; });
    return b;
  }
  void Tap(Vector2 down, Vector2 up, int finger = 0) {
    pending = {{finger, down, PointerPhase::Began}};
    engine.Step(1 / 60.0f);
    pending = {{finger, up, PointerPhase::Ended}};
    engine.Step(1 / 60.0f);
  }
};

TEST_F(ButtonTest, PressRunsOnlyWhenActiveEnabledAndInteractable) {
  int n = 0;
  Button& b = MakeButton("Play", {100, 100}, &n);
  EXPECT_TRUE(b.Press());
  EXPECT_EQ(n, 1);
  b.interactable = false;
  EXPECT_FALSE(b.Press());
  b.interactable = true;
  b.set_enabled(false);
  EXPECT_FALSE(b.Press());
  b.set_enabled(true);
  // The button itself is still active and enabled here. Its inactive parent is enough to refuse
  // the press.
  canvas->SetActive(false);
  EXPECT_FALSE(b.Press());
  EXPECT_EQ(n, 1);
}

TEST_F(ButtonTest, ListenersRunInOrderAndMayAddMoreForLater) {
  std::vector<int> order;
  GameObject& go = engine.CreateGameObject("b", &canvas->transform());
  Button& b = go.AddComponent<Button>();
  b.AddListener([&] { order.push_back(1); });
  b.AddListener([&] {
    order.push_back(2);
    // Added while the press is running, so it waits for the next one. A press runs the listeners
    // present when it began.
    b.AddListener([&] { order.push_back(3); });
  });
  b.Press();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  b.AddListener(nullptr);  // an absent action is skipped
  // Two from the start and one added during the press. The null action is not counted.
  EXPECT_EQ(b.listenerCount(), 3);
}

TEST_F(ButtonTest, TapPressesOnlyWhenBeganAndEndedOverTheSameButton) {
  int a = 0, b = 0;
  MakeButton("A", {100, 100}, &a);
  MakeButton("B", {300, 100}, &b);
  struct Case {
    Vector2 down, up;
    int wantA, wantB;
  } cases[] = {
      {{100, 100}, {120, 130}, 1, 0},  // inside A both times
      {{100, 100}, {300, 100}, 0, 0},  // slid from A to B
      {{500, 900}, {100, 100}, 0, 0},  // began on nothing
      {{300, 140}, {260, 60}, 0, 1},   // B's corners
  };
  // A covers x and y from 50 to 150, B covers x from 250 to 350 and y from 50 to 150. In the last
  // row both points lie inside B although they are 80 units apart in y, so moving within a button
  // does not lose the tap.
  for (const Case& c : cases) {
    a = b = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(a, c.wantA) << c.down.x << "," << c.down.y;
    EXPECT_EQ(b, c.wantB) << c.down.x << "," << c.down.y;
  }
}

TEST_F(ButtonTest, CanceledTouchNonInteractableAndCoveredButtonsAreNotPressed) {
  int n = 0;
  Button& button = MakeButton("A", {100, 100}, &n);
  pending = {{0, {100, 100}, PointerPhase::Began}};
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(button.isHeld());
  // Canceling ends the hold without a press.
  pending = {{0, {100, 100}, PointerPhase::Canceled}};
  engine.Step(1 / 60.0f);
  EXPECT_FALSE(button.isHeld());
  EXPECT_EQ(n, 0);

  button.interactable = false;
  Tap({100, 100}, {100, 100});
  EXPECT_EQ(n, 0);
  button.interactable = true;

  // A full-screen panel drawn later covers the button.
  GameObject& panel = engine.CreateGameObject("Panel", &canvas->transform());
  panel.AddComponent<RectTransform2D>().Stretch();
  // The panel has no button, yet its image takes the tap. Once it is inactive, the same tap
  // reaches the button again.
  panel.AddComponent<Image>();
  Tap({100, 100}, {100, 100});
  EXPECT_EQ(n, 0);
  panel.SetActive(false);
  Tap({100, 100}, {100, 100});
  EXPECT_EQ(n, 1);
}

TEST_F(ButtonTest, ChildGraphicRoutesToParentButtonAndLayoutFollowsScreenScale) {
  int n = 0;
  Button& parent = MakeButton("Shop", {270, 480}, &n);
  GameObject& icon = engine.CreateGameObject("Icon", &parent.transform());
  // Centred on the button, so the tap lands on the icon, which has no button of its own and passes
  // the tap up to its parent.
  icon.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, 0}, {40, 40});
  icon.AddComponent<Image>();
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(n, 1);

  // Twice the reference size: the same button lies at twice the pixels.
  Screen::SetResolution(1080, 1920);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(n, 2);
  // The rectangle stays in canvas units whatever the resolution: 270 - 50 = 220 and 480 + 50 =
  // 530.
  auto rect = parent.GetComponent<RectTransform2D>()->CanvasRect();
  EXPECT_FLOAT_EQ(rect.min.x, 220);
  EXPECT_FLOAT_EQ(rect.max.y, 530);

  // Scaling the object scales its rectangle about its pivot.
  parent.transform().SetLocalScale({2, 2, 1});
  // The parent's scale carries over to the icon. Its half width of 20 becomes 40 around x = 270,
  // which gives 230 to 310.
  rect = icon.GetComponent<RectTransform2D>()->CanvasRect();
  EXPECT_FLOAT_EQ(rect.min.x, 230);
  EXPECT_FLOAT_EQ(rect.max.x, 310);
}

TEST_F(ButtonTest, DrawOrderIsCanvasOrderThenHierarchy) {
  GameObject& top = engine.CreateGameObject("TopCanvas");
  top.AddComponent<Canvas>().sortingOrder = 5;
  // Created before First, so an order by creation would list it ahead. The canvas's sortingOrder
  // of 5 moves it to the end.
  engine.CreateGameObject("OnTop", &top.transform()).AddComponent<Image>();
  GameObject& first = engine.CreateGameObject("First", &canvas->transform());
  first.AddComponent<Image>();
  engine.CreateGameObject("Child", &first.transform()).AddComponent<Image>();
  std::vector<std::string> names;
  for (const UIElement& e : CollectUI(engine)) names.push_back(e.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Child", "OnTop"}));
}

}  // namespace
