// The frame contract: hook order, creation, Start before Update, routines after updates,
// end-of-frame waits, clean-up and scene loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// The running test's list, or null when nobody listens; Note then drops the line. Whoever sets it
// must clear it before that list goes away.
std::vector<std::string>* g_record = nullptr;
void Note(const std::string& s) {
  if (g_record) g_record->push_back(s);
}

// Writes each hook it receives as "id.Hook", so one list shows the order across several objects. A
// pause hook is written as Pause for true and Resume for false.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { Note(id_ + ".Awake"); }
  void OnEnable() override { Note(id_ + ".OnEnable"); }
  void Start() override { Note(id_ + ".Start"); }
  void Update() override {
    Note(id_ + ".Update");
    // Runs after the note, so whatever the callback creates is recorded behind this component's
    // own Update line.
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note(id_ + ".OnDisable"); }
  void OnDestroy() override { Note(id_ + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(id_ + (p ? ".Pause" : ".Resume")); }
  std::function<void()> onUpdate;

 private:
  std::string id_;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_record = &record;
    engine.log().SetSink({});
  }
  // Runs before the members are destroyed, so the OnDisable and OnDestroy hooks of the dying
  // engine find no list and write nothing.
  void TearDown() override { g_record = nullptr; }
  std::vector<std::string> record;
  // Declared after record and therefore destroyed before it.
  Engine engine;
};

TEST_F(FrameTest, CreationHooksRunAtCreationAndStartBeforeFirstUpdate) {
  GameObject& a = engine.CreateGameObject("a");
  a.AddComponent<Recorder>("a");
  EXPECT_THAT(record, ElementsAre("a.Awake", "a.OnEnable"));
  record.clear();
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_THAT(record, ElementsAre("a.Start", "a.Update", "a.Update"));
}

TEST_F(FrameTest, BuildDefersAwakeUntilFieldsAreSetAndKeepsBuildOrder) {
  {
    // While this scope is open, new components hold back their Awake. Closing the inner block
    // releases them, which is why the list is still empty inside it.
    Engine::BuildScope build(engine);
    engine.CreateGameObject("x").AddComponent<Recorder>("x");
    engine.CreateGameObject("y").AddComponent<Recorder>("y");
    EXPECT_TRUE(record.empty());
  }
  // Awake and OnEnable run as a pair per component, not as one pass of Awakes followed by one of
  // OnEnables.
  EXPECT_THAT(record, ElementsAre("x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable"));
}

TEST_F(FrameTest, UpdatesRunInCreationOrderAndObjectsMadeDuringAFrameStartNextFrame) {
  auto& first = engine.CreateGameObject("first").AddComponent<Recorder>("first");
  engine.CreateGameObject("second").AddComponent<Recorder>("second");
  engine.Step(0.02f);
  record.clear();
  first.onUpdate = [&] {
    first.onUpdate = nullptr;
    engine.CreateGameObject("late").AddComponent<Recorder>("late");
  };
  engine.Step(0.02f);
  // The new object gets Awake and OnEnable inside the call that makes it, in the middle of the
  // update pass, but it does not join that pass.
  EXPECT_THAT(record, ElementsAre("first.Update", "late.Awake", "late.OnEnable", "second.Update"));
  record.clear();
  engine.Step(0.02f);
  // Starts come before the frame's updates, so late.Start leads even though late is last in update
  // order.
  EXPECT_THAT(record, ElementsAre("late.Start", "first.Update", "second.Update", "late.Update"));
}

// Walks one routine through three kinds of wait, with an Update line per frame to show where each
// resumption falls.
class Sequencer : public Component {
 public:
  void Start() override { StartCoroutine(Run()); }
  void Update() override { Note("Update"); }
  Routine Run() {
    Note("routine first step");
    co_await WaitForNextFrame();
    Note("after next frame");
    co_await WaitForEndOfFrame();
    Note("end of frame");
    // Begun at the end of a frame, when that frame's routines have already resumed, so even a zero
    // wait lasts until the next frame.
    co_await WaitForSeconds(0);
    Note("after zero seconds");
  }
};

TEST_F(FrameTest, RoutinesRunTheirFirstStepAtOnceAndResumeAfterUpdates) {
  engine.CreateGameObject("s").AddComponent<Sequencer>();
  engine.Step(0.02f);
  // StartCoroutine runs the routine up to its first wait before it returns, here from Start and so
  // ahead of Update. The wait for the next frame does not end later in the same frame.
  EXPECT_THAT(record, ElementsAre("routine first step", "Update"));
  record.clear();
  engine.Step(0.02f);
  // Resumed after Update; the end-of-frame wait begun before step 8 resumes in this frame.
  EXPECT_THAT(record, ElementsAre("Update", "after next frame", "end of frame"));
  record.clear();
  engine.Step(0.02f);
  EXPECT_THAT(record, ElementsAre("Update", "after zero seconds"));
}

TEST_F(FrameTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadAbsent) {
  GameObject& parent = engine.CreateGameObject("parent");
  parent.AddComponent<Recorder>("p");
  GameObject& child = engine.CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>("c");
  // Handles are used because the plain references parent and child must not be touched once
  // clean-up has run.
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childComp(child.GetComponent<Recorder>());
  engine.Step(0.02f);
  record.clear();
  engine.Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until clean-up
  engine.Step(0.02f);
  EXPECT_FALSE(parentRef);
  // Destroying the parent takes the child with it. The hooks go in two passes, OnDisable for both
  // and then OnDestroy for both, parent first.
  EXPECT_FALSE(childComp);
  // A destroyed object takes no further part: no updates, then the end-of-frame hooks.
  EXPECT_THAT(record, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(FrameTest, DelayedDestroyWaitsOnGameTime) {
  Ref<GameObject> fx(engine.CreateGameObject("fx"));
  engine.Destroy(*fx, 1.0);
  // 49 steps of 0.02 s make 0.98 s, short of the delay. The 50th reaches 1 s, and the object is
  // gone by the end of that same step.
  for (int i = 0; i < 49; ++i) engine.Step(0.02f);
  EXPECT_TRUE(fx);
  engine.Step(0.02f);
  EXPECT_FALSE(fx);
}

TEST_F(FrameTest, SetActivePropagatesAndStopsRoutines) {
  GameObject& root = engine.CreateGameObject("root");
  GameObject& child = engine.CreateGameObject("child", &root.transform());
  auto& seq = child.AddComponent<Sequencer>();
  (void)seq;
  engine.Step(0.02f);  // Start runs the routine's first step
  record.clear();
  // Deactivating the root turns the child off in the hierarchy but leaves its own flag set, so
  // reactivating the root brings it back.
  root.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  root.SetActive(true);
  engine.Step(0.02f);
  engine.Step(0.02f);
  // The routine ended with the deactivation; only updates remain.
  EXPECT_THAT(record, ElementsAre("Update", "Update"));
  // Zero shows that the stopped routine was dropped, not left waiting for a resumption.
  EXPECT_EQ(engine.pendingTaskCount(), 0u);
}

TEST_F(FrameTest, InactiveObjectsAwakeOnFirstActivation) {
  GameObject& hidden = engine.CreateGameObject("hidden");
  // Must come before AddComponent, since on an active object Awake would run as soon as the
  // component is added.
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>("h");
  engine.Step(0.02f);
  EXPECT_TRUE(record.empty());
  hidden.SetActive(true);
  engine.Step(0.02f);
  hidden.SetActive(false);
  // No step follows the last SetActive, so OnDisable has to run inside that call.
  EXPECT_THAT(record, ElementsAre("h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.OnDisable"));
}

TEST_F(FrameTest, PauseAndResumeAreDeliveredInTheNextFrame) {
  engine.CreateGameObject("a").AddComponent<Recorder>("a");
  engine.Step(0.02f);
  record.clear();
  std::vector<bool> heard;
  engine.AddPauseListener([&](bool p) { heard.push_back(p); });
  engine.QueueApplicationPause(true);
  EXPECT_TRUE(record.empty());
  engine.Step(0.02f);
  engine.QueueApplicationPause(false);
  engine.Step(0.02f);
  // The pause is delivered ahead of the frame's updates, and it does not hold them back: a.Update
  // still runs in the paused frame.
  EXPECT_THAT(record, ElementsAre("a.Pause", "a.Update", "a.Resume", "a.Update"));
  EXPECT_THAT(heard, ElementsAre(true, false));
}

// Creates an object from its own OnDestroy, which here runs inside the engine's destructor, so
// clean-up has to cope with its object list growing.
class SpawnsOnDestroy : public Component {
 public:
  void OnDestroy() override {
    NewGameObject("made during teardown").AddComponent<Recorder>("late");
  }
};

TEST(Teardown, HooksThatMakeObjectsWhileTheEngineGoesAreSafe) {
  std::vector<std::string> record;
  // Stays set while the inner block destroys the engine, because the hooks of that teardown are
  // what is counted.
  g_record = &record;
  {
    Engine engine;
    for (int i = 0; i < 50; ++i) engine.CreateGameObject("s").AddComponent<SpawnsOnDestroy>();
  }
  g_record = nullptr;
  // Objects made during teardown are torn down as well: 50 spawners give 50 late objects, each
  // with its OnDestroy.
  EXPECT_EQ(std::count(record.begin(), record.end(), "late.OnDestroy"), 50);
}

// ---- scenes

class Singleton : public Component {
 public:
  static Ref<Singleton> instance;
  static int starts;
  void Start() override { ++starts; }
  void Awake() override {
    // The handle reads absent once its object is destroyed, so this is true only while an earlier
    // instance lives. The return keeps a duplicate from claiming the slot or being kept across
    // loads.
    if (instance) {
      Destroy(gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
};
Ref<Singleton> Singleton::instance;
int Singleton::starts = 0;

class SceneTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Static state outlives each test's engine, so it is reset to keep one test from seeing
    // another's instance or count.
    Singleton::instance.reset();
    Singleton::starts = 0;
    // Registration order gives the build index: First is 0 and Second is 1.
    engine.scenes().Register("First", [] {
      NewGameObject("service").AddComponent<Singleton>();
      NewGameObject("first-object").AddComponent<Recorder>("first");
    });
    engine.scenes().Register(
        "Second", [] { NewGameObject("second-object").AddComponent<Recorder>("second"); });
    engine.AddSceneLoadedListener([this](const Scene& s) { record.push_back("loaded " + s.name); });
  }
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndNotifies) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  // The last root is "first-object", which belongs to the scene. The service made before it would
  // survive the load.
  Ref<GameObject> firstObject(engine.RootObjects().back());
  engine.Step(0.02f);
  record.clear();
  SceneManager::LoadScene("Second");
  EXPECT_TRUE(firstObject);
  engine.Step(0.02f);
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(engine.activeScene().name, "Second");
  EXPECT_EQ(engine.activeScene().buildIndex, 1);
  // The old scene still gets its update in the frame of the request. Then it is torn down, the new
  // one is built, and listeners hear of it after the new objects' Awake and OnEnable.
  EXPECT_THAT(record, ElementsAre("first.Update", "first.OnDisable", "first.OnDestroy",
                                  "second.Awake", "second.OnEnable", "loaded Second"));
  record.clear();
  engine.Step(0.02f);
  EXPECT_THAT(record, ElementsAre("second.Start", "second.Update"));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndDuplicatesDestroyThemselves) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  Ref<Singleton> original = Singleton::instance;
  ASSERT_TRUE(original);
  SceneManager::LoadScene(1);
  engine.Step(0.02f);
  EXPECT_TRUE(original);
  SceneManager::LoadScene("First");  // brings a duplicate service
  // This step ends with the load, in which the duplicate's Awake asks for its own destruction. The
  // next step completes the clean-up before the objects are counted.
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(Singleton::instance, original);
  EXPECT_EQ(engine.FindObjectsOfType<Singleton>().size(), 1u);
  EXPECT_EQ(Singleton::starts, 1);  // the duplicate never started
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  // A failed request leaves the current scene loaded and logs an error that names the scene asked
  // for.
  SceneManager::LoadScene("Nowhere");
  engine.Step(0.02f);
  EXPECT_EQ(engine.activeScene().name, "First");
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_EQ(engine.log().lines().back().level, LogLevel::Error);
  EXPECT_NE(engine.log().lines().back().text.find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, LastRequestInAFrameWins) {
  ASSERT_TRUE(engine.LoadSceneNow("Second"));
  SceneManager::LoadScene("Second");
  // Replaces the pending request, so a single load follows.
  SceneManager::LoadScene("First");
  engine.Step(0.02f);
  EXPECT_EQ(engine.activeScene().name, "First");
}

}  // namespace
