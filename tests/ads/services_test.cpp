// The vendor stand-ins: settings and flags, the test ad network's answers and events, the
// main-thread delivery switch, consent and the analytics file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/services/analytics_file.h"
#include "engine/services/consent.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"
#include "engine/services/test_ad_network.h"

#include "support/shell.h"

namespace {

using namespace engine;
using namespace engine::ads;

std::filesystem::path FreshDir(const std::string& name) {
  return test_support::FreshDir("ads", name);
}

using test_support::ReadAll;

// Records the order in which game code and ad callbacks run.
struct Trace {
  // One list takes entries from components and ad callbacks alike, so comparing it whole proves
  // the order between them as well as that nothing extra ran.
  std::vector<std::string> lines;
  void operator()(std::string s) { lines.push_back(std::move(s)); }
};

class UpdateProbe : public Component {
 public:
  // Must be set before the next frame, because Update uses it without a null check.
  Trace* trace = nullptr;
  void Update() override { (*trace)("update"); }
};

class ServicesTest : public ::testing::Test {
 protected:
  // An empty sink replaces the default output. The log still keeps its lines, which tests read
  // through Contains and lines().
  ServicesTest() { engine.log().SetSink({}); }
  TestAdNetwork& network() { return engine.Subsystem<TestAdNetwork>(); }
  // With the default step ten frames make one second, the figure behind the frame counts in the
  // tests below.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Loads have no latency but still need a frame to be answered, so tests call Frames(1) after
  // Load. The reward and close delays stay above zero, so a show takes several frames and can be
  // observed part way.
  AdsSettings Instant() {
    AdsSettings s;
    for (auto& k : s.kinds) {
      k.latency = 0;
      k.rewardDelay = 1;
      k.closeDelay = 0.5;
    }
    return s;
  }
  Engine engine;
};

TEST(AdsSettings, KindObjectsOverrideTheTopLevelValues) {
  // Rewarded overrides fill and show but inherits latency 2 and paidMicros 500, while
  // interstitial, which has no object of its own, takes fill false from the top level.
  auto r = ParseAdsSettings(R"({"latency": 2, "fill": false, "paidMicros": 500,
      "rewarded": {"fill": true, "show": "closeEarly"},
      "consent": {"required": true, "answer": "refuse"}})",
                            "ads.json");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.settings.of(AdKind::Interstitial).fill);
  EXPECT_EQ(r.settings.of(AdKind::Interstitial).latency, 2);
  EXPECT_TRUE(r.settings.of(AdKind::Rewarded).fill);
  EXPECT_EQ(r.settings.of(AdKind::Rewarded).latency, 2);
  EXPECT_EQ(r.settings.of(AdKind::Rewarded).paidMicros, 500);
  EXPECT_EQ(r.settings.of(AdKind::Rewarded).show, ShowOutcome::CloseEarly);
  EXPECT_TRUE(r.settings.consent.required);
  EXPECT_EQ(r.settings.consent.answer, ConsentAnswer::Refuse);
}

TEST(AdsSettings, BadTextNamesTheFileAndThePlaceAndGivesTheDefaults) {
  // Messages are compared whole, so a change of wording, path or column in the parser has to be
  // made here too.
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"latency\": 1,",
       "ads.json: line 1 column 15: syntax error while parsing object key - unexpected end of "
       "input; expected string literal"},
      {"{\n  \"fill\": tru\n}",
       "ads.json: line 2 column 14: syntax error while parsing value - invalid literal; last "
       "read: '\"fill\": tru<U+000A>'"},
      {"[1]", "ads.json: /: expected an object"},
      {R"({"latency": -1})", "ads.json: /latency: expected a number of seconds from 0 to 3600"},
      {R"({"rewarded": {"show": "skip"}})",
       "ads.json: /rewarded/show: expected \"reward\", \"closeEarly\" or \"failToShow\""},
      {R"({"interstitial": 3})", "ads.json: /interstitial: expected an object"},
      {R"({"filll": true})", "ads.json: /filll: unknown key"},
      {R"({"rewarded": {"fil": false}})", "ads.json: /rewarded/fil: unknown key"},
      {R"({"banner": {"initLatency": 1}})", "ads.json: /banner/initLatency: unknown key"},
      {R"({"consent": {"requird": true}})", "ads.json: /consent/requird: unknown key"},
      {R"({"consent": {"answer": 1}})",
       "ads.json: /consent/answer: expected \"accept\", \"refuse\" or \"ask\""},
      {R"({"paidMicros": 1.5})", "ads.json: /paidMicros: expected a whole number of 0 or more"},
      {R"({"latency": 1e309})", "ads.json: line 1 column 17: number overflow parsing '1e309'"},
      {R"({"rewarded": {"fill": false, "fill": true}})",
       "ads.json: /rewarded/fill: the key \"fill\" is given twice"},
      {std::string(100000, '[') + std::string(100000, ']'),
       "ads.json: line 1 column 65: nested deeper than 64 levels"},
  };
  // A failed parse gives back plain defaults and no mixture: the first text names latency 1 before
  // it breaks off, yet 0.5 is expected.
  for (const Case& c : cases) {
    auto r = ParseAdsSettings(c.text, "ads.json");
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_TRUE(r.settings.of(AdKind::Rewarded).fill) << c.text;
    EXPECT_EQ(r.settings.of(AdKind::Rewarded).latency, 0.5) << c.text;
  }
  // Keys and texts from the file end up quoted in log lines: cut short, as all quoted input.
  const std::string key(100000, 'k');
  // The cut keeps the first 40 characters and adds the full length. The same form is expected at
  // the top level, inside a kind and inside consent.
  const std::string cut = std::string(40, 'k') + "... (100000 bytes)";
  EXPECT_EQ(ParseAdsSettings("{\"" + key + "\": 1}", "ads.json").error,
            "ads.json: /" + cut + ": unknown key");
  EXPECT_EQ(ParseAdsSettings("{\"rewarded\": {\"" + key + "\": 1}}", "ads.json").error,
            "ads.json: /rewarded/" + cut + ": unknown key");
  EXPECT_EQ(ParseAdsSettings("{\"consent\": {\"" + key + "\": 1}}", "ads.json").error,
            "ads.json: /consent/" + cut + ": unknown key");
  // An overlong loadError is a valid value, so it is no error; the stored text itself is
  // shortened.
  auto longText = ParseAdsSettings("{\"rewarded\": {\"loadError\": \"" + key + "\"}}", "ads.json");
  EXPECT_EQ(longText.error, "");
  EXPECT_EQ(longText.settings.of(AdKind::Rewarded).loadError, cut);
}

TEST(AdsSettings, FlagsApplyOverTheFileAndBadOnesAreNamed) {
  AdsSettings s;
  std::string error;
  EXPECT_EQ(ApplyAdsFlag(s, "--ads-fill=off", &error), FlagResult::Applied);
  EXPECT_EQ(ApplyAdsFlag(s, "--ads-latency=0.25", &error), FlagResult::Applied);
  // Flags spell outcomes with hyphens, where the JSON file uses failToShow.
  EXPECT_EQ(ApplyAdsFlag(s, "--ads-show=fail-to-show", &error), FlagResult::Applied);
  EXPECT_EQ(ApplyAdsFlag(s, "--ads-consent=ask", &error), FlagResult::Applied);
  EXPECT_FALSE(s.of(AdKind::AppOpen).fill);
  EXPECT_EQ(s.of(AdKind::AppOpen).latency, 0.25);
  EXPECT_FALSE(s.of(AdKind::Banner).fill) << "banners too (and so the script's ads command)";
  EXPECT_EQ(s.of(AdKind::Banner).latency, 0.25);
  EXPECT_EQ(s.of(AdKind::Rewarded).show, ShowOutcome::FailToShow);
  // The one consent flag sets two fields: it makes consent required and chooses the answer.
  EXPECT_TRUE(s.consent.required);
  EXPECT_EQ(s.consent.answer, ConsentAnswer::Ask);
  // An error result also fills the message. The pointer may be null, as the banner test below does
  // with a flag it knows to be good.
  EXPECT_EQ(ApplyAdsFlag(s, "--ads-latency=soon", &error), FlagResult::Error);
  EXPECT_EQ(error, "flag --ads-latency: expected a number of seconds from 0 to 3600");
  // NotOurs is distinct from Error so that a caller can pass on flags meant for others;
  // ConfigureServices returns such flags in unusedFlags.
  EXPECT_EQ(ApplyAdsFlag(s, "--level=3", &error), FlagResult::NotOurs);
}

TEST_F(ServicesTest, ConfigureServicesReportsABadFileAndKeepsTheDefaults) {
  auto dir = FreshDir("configure");
  std::ofstream(dir / "ads.json") << R"({"latency": "slow"})";
  // The file is bad and one flag is good, which shows that the two sources are handled
  // independently: the file's error is reported, and the flag is applied over the defaults.
  ServicesSetup setup = ConfigureServices(engine, dir, {"--ads-fill=off", "--headless"});
  std::string expected =
      (dir / "ads.json").string() + ": /latency: expected a number of seconds from 0 to 3600";
  ASSERT_EQ(setup.errors.size(), 1u);
  EXPECT_EQ(setup.errors[0], expected);
  EXPECT_TRUE(engine.log().Contains(expected + " (the test ad network uses its defaults)"));
  EXPECT_EQ(setup.unusedFlags, std::vector<std::string>{"--headless"});
  EXPECT_FALSE(network().settings().of(AdKind::Rewarded).fill);  // the flag still applies
  EXPECT_EQ(network().settings().of(AdKind::Rewarded).latency, 0.5);
  std::filesystem::remove_all(dir);
}

TEST_F(ServicesTest, LoadsAnswerAfterTheirLatencyInRealTimeWhileTheGameClockIsFrozen) {
  AdsSettings s = Instant();
  // At 0.1 s a frame, nine frames reach 0.9 s and must bring no answer; the tenth reaches 1.0 s
  // and must bring exactly one.
  s.of(AdKind::Interstitial).latency = 1.0;
  network().SetSettings(s);
  MobileAds::SetRaiseAdEventsOnMainThread(true);
  // With a time scale of 0 the game clock stands still, so the load can only be answered if its
  // latency is counted in unscaled time.
  engine.clock().timeScale = 0;
  std::shared_ptr<InterstitialAd> got;
  int answers = 0;
  AdRequest request;
  request.Keywords.insert("puzzle");
  InterstitialAd::Load("unit-1", request, [&](std::shared_ptr<InterstitialAd> ad, auto error) {
    ++answers;
    EXPECT_FALSE(error);
    got = ad;
  });
  Frames(9);
  EXPECT_EQ(answers, 0);
  Frames(1);
  ASSERT_EQ(answers, 1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->CanShowAd());
  EXPECT_EQ(got->adUnitId(), "unit-1");
  EXPECT_EQ(got->GetResponseInfo().ToString(), "{ ResponseId: test-1, Adapter: TestAdNetwork }");
  ASSERT_EQ(network().requests().size(), 1u);
  EXPECT_EQ(network().requests()[0].keywords, std::vector<std::string>{"puzzle"});
}

TEST_F(ServicesTest, NoFillEmptyIdsAndScriptedOutcomesAnswerWithErrors) {
  AdsSettings s = Instant();
  // No fill is the rule for the whole kind, so the first load fails on it, the second fails on its
  // empty id before fill matters, and the third succeeds only through its queued outcome.
  s.of(AdKind::Rewarded).fill = false;
  network().SetSettings(s);
  std::vector<std::string> answers;
  auto record = [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
    answers.push_back(ad ? "ad" : e->ToString());
  };
  RewardedAd::Load("unit", {}, record);
  RewardedAd::Load("", {}, record);
  // A queued outcome takes precedence over the settings. It is queued just before the load it is
  // meant for, because the two loads above must not get it.
  network().QueueLoadOutcome(AdKind::Rewarded, {true, "", std::nullopt});
  RewardedAd::Load("unit", {}, record);
  Frames(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"No fill.", "The ad unit ID is empty.", "ad"}));
}

TEST_F(ServicesTest, ExpiredAdsCanNoLongerShow) {
  network().SetSettings(Instant());
  std::shared_ptr<RewardedAd> rewarded;
  std::shared_ptr<InterstitialAd> interstitial;
  RewardedAd::Load("unit", {}, [&](auto ad, auto) { rewarded = ad; });
  InterstitialAd::Load("unit", {}, [&](auto ad, auto) { interstitial = ad; });
  Frames(1);
  ASSERT_TRUE(rewarded && interstitial);
  // The return value is the number of ads expired. The interstitial loaded alongside shows that
  // expiry is limited to the kind named.
  EXPECT_EQ(network().ExpireAds(AdKind::Rewarded), 1);
  EXPECT_FALSE(rewarded->CanShowAd());
  EXPECT_TRUE(interstitial->CanShowAd());
}

TEST_F(ServicesTest, AShowRaisesItsEventsInOrderAndPausesTheApplicationWhileItCovers) {
  network().SetSettings(Instant());
  MobileAds::SetRaiseAdEventsOnMainThread(true);
  // Records the application's pause and resume in the same trace as the ad events, so their
  // relative order can be checked.
  struct PauseProbe : Component {
    Trace* trace = nullptr;
    void OnApplicationPause(bool p) override { (*trace)(p ? "pause" : "resume"); }
  };
  Trace trace;
  engine.CreateGameObject("probe").AddComponent<PauseProbe>().trace = &trace;
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
  Frames(1);
  ASSERT_TRUE(ad);
  // Handlers are attached before Show, so the first event cannot be missed.
  ad->OnAdFullScreenContentOpened += [&] { trace("opened"); };
  ad->OnAdImpressionRecorded += [&] { trace("impression"); };
  ad->OnAdPaid +=
      [&](AdValue v) { trace("paid " + std::to_string(v.Value) + " " + v.CurrencyCode); };
  ad->OnAdFullScreenContentClosed += [&] { trace("closed"); };
  ad->Show([&](Reward r) { trace("reward " + r.Type); });
  // An ad is spent as soon as Show is called, before its opened event has been raised.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_TRUE(trace.lines.empty());  // nothing runs inside Show
  // Twenty frames are two seconds, enough for the one-second reward delay and the half-second
  // close delay.
  Frames(20);
  // The pause reaches components after the opening events, and the resume after closed. Game code
  // that reacts to both must not expect the pause first.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"opened", "impression", "paid 1000 USD", "pause",
                                                   "reward coins", "closed", "resume"}));
  EXPECT_FALSE(network().showing());
}

TEST_F(ServicesTest, ScriptedShowsCloseEarlyFailToShowAndDestroyedAdsRaiseNothing) {
  network().SetSettings(Instant());
  // In manual mode loads and shows wait for explicit calls such as AnswerLoad and OpenShowing, so
  // the test decides each step without counting frames.
  network().SetManual(true);
  std::vector<std::shared_ptr<RewardedAd>> ads;
  for (int i = 0; i < 3; ++i) RewardedAd::Load("unit", {}, [&](auto a, auto) { ads.push_back(a); });
  EXPECT_EQ(network().pendingLoadCount(AdKind::Rewarded), 3u);
  // AnswerLoad settles one waiting load per call and returns false when none is left, which ends
  // the loop.
  while (network().AnswerLoad(AdKind::Rewarded, true)) {
  }
  ASSERT_EQ(ads.size(), 3u);  // with the switch off, answers run where the network raises them
  Trace trace;
  for (int i = 0; i < 3; ++i) {
    // The handlers copy n, since this string is gone after the pass; trace is captured by
    // reference and outlives the loop.
    std::string n = std::to_string(i);
    ads[i]->OnAdFullScreenContentOpened += [&, n] { trace("opened " + n); };
    ads[i]->OnAdFullScreenContentClosed += [&, n] { trace("closed " + n); };
    ads[i]->OnAdFullScreenContentFailed +=
        [&, n](AdError e) { trace("failed " + n + " " + e.ToString()); };
  }
  auto reward = [&](Reward) { trace("reward"); };
  // Ad 0 opens and closes without a reward, so the trace holds "opened 0" and "closed 0" with no
  // "reward" between them.
  ads[0]->Show(reward);
  EXPECT_TRUE(network().OpenShowing());
  EXPECT_TRUE(network().CloseShowing());  // closed before the countdown ended: no reward
  ads[1]->Show(reward);
  EXPECT_TRUE(network().OpenShowing());
  // The refusal does not spend ad 2: it can be shown again below once the screen is free, whereas
  // ad 0, which really was shown, cannot.
  ads[2]->Show(reward);  // while another one shows
  ads[1]->Destroy();     // leaves the screen without a closed event
  EXPECT_FALSE(network().showing());
  ads[0]->Show(reward);  // already used
  Frames(1);
  ads[2]->Show(reward);
  // This failure is injected after Show was accepted, unlike the two refusals above. It ends the
  // show, so the reward call on the next line finds nothing to reward.
  EXPECT_TRUE(network().FailShowing("Timed out."));
  EXPECT_FALSE(network().RewardShowing());
  Frames(1);
  // Nothing says "closed 1", because Destroy raises no event. Code that waits for the closed event
  // must handle destruction separately.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{
                             "opened 0", "closed 0", "opened 1",
                             "failed 2 Another full-screen ad is already showing.",
                             "failed 0 The ad has already been shown.", "failed 2 Timed out."}));
}

TEST_F(ServicesTest, WithTheSwitchOnWorkFromAnotherThreadRunsOnTheMainThreadBeforeGameCode) {
  network().SetSettings(Instant());
  MobileAds::SetRaiseAdEventsOnMainThread(true);
  Trace trace;
  engine.CreateGameObject("probe").AddComponent<UpdateProbe>().trace = &trace;
  // This frame gives the first "update" in the trace, before anything has been queued.
  Frames(1);
  const auto mainThread = std::this_thread::get_id();
  std::thread worker([&] {
    engine.Subsystem<MainThreadQueue>().Post([&] {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      trace("posted");
    });
  });
  // Joining before Initialize fixes the order of the two pieces of work: "posted" is in the queue
  // before "initialised" is asked for.
  worker.join();
  MobileAds::Initialize([&](std::optional<InitializationStatus> status) {
    trace(status ? "initialised" : "no status");
  });
  // One frame runs both queued entries and then Update, so the second "update" comes last. Game
  // code therefore sees the results of delivered callbacks in the same frame.
  Frames(1);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"update", "posted", "initialised", "update"}));
}

TEST_F(ServicesTest, ConsentFollowsItsSettingsAndKeepsTheAnswer) {
  auto dir = FreshDir("consent");
  auto& consent = engine.Subsystem<consent::ConsentService>();
  consent.SetDataDirectory(dir);
  std::vector<std::string> done;
  auto record = [&](std::optional<consent::FormError> e) {
    done.push_back(e ? e->ToString() : "ok");
  };

  consent::ConsentInformation::Update({}, record);
  Frames(1);
  EXPECT_TRUE(consent::ConsentInformation::CanRequestAds());  // not required by default

  // The fields are required, answer, the error for Update and the error for the form, as the
  // injected errors further down show. Empty texts mean no error.
  consent.SetSettings({true, ConsentAnswer::Ask, "", ""});
  consent::ConsentInformation::Update({}, record);
  Frames(1);
  // Once consent is required, a finished update is not enough to allow requests; the player has to
  // answer first.
  EXPECT_FALSE(consent::ConsentInformation::CanRequestAds());
  consent::ConsentForm::LoadAndShowConsentFormIfRequired(record);
  Frames(1);
  EXPECT_TRUE(consent.formShowing());
  // Only the two updates have completed. The form's own completion is held back until the player
  // answers.
  EXPECT_EQ(done.size(), 2u);
  // False is a refusal. It still completes with "ok", since an error is reported only when the
  // form itself fails, so callers must ask CanRequestAds for the outcome.
  EXPECT_TRUE(consent.AnswerForm(false));
  Frames(1);
  EXPECT_EQ(done, (std::vector<std::string>{"ok", "ok", "ok"}));
  EXPECT_FALSE(consent::ConsentInformation::CanRequestAds());
  EXPECT_EQ(ReadAll(dir / "consent.json"), "{\"answer\":\"refused\"}\n");

  // Injected errors reach the completions.
  consent.SetSettings({true, ConsentAnswer::Accept, "Network error.", "Form unavailable."});
  consent::ConsentInformation::Update({}, record);
  consent::ConsentForm::LoadAndShowConsentFormIfRequired(record);
  Frames(1);
  // Both completions arrive in the one frame, in the order of the calls, so the form's error is
  // last and the update's is just before it.
  EXPECT_EQ(done.back(), "Form unavailable.");
  EXPECT_EQ(done[done.size() - 2], "Network error.");
  // A new run reads the kept answer and shows no form.
  Engine second;
  second.log().SetSink({});
  auto& again = second.Subsystem<consent::ConsentService>();
  // Ask would bring up a form if no answer were kept, so the zero form count below shows that the
  // file was used.
  again.SetSettings({true, ConsentAnswer::Ask, "", ""});
  again.SetDataDirectory(dir);
  // A null completion is accepted here and by the form call, for callers that do not wait for the
  // end.
  again.Update({}, nullptr);
  again.LoadAndShowFormIfRequired(nullptr);
  second.Step(0.1f);
  // Obtained means that an answer exists, not that it was yes: the answer read from disk above was
  // "refused".
  EXPECT_EQ(again.status(), consent::ConsentStatus::Obtained);
  EXPECT_EQ(again.formShownCount(), 0);

  std::filesystem::remove_all(dir);
}

TEST_F(ServicesTest, ACorruptConsentFileIsMovedAsideAndThePlayerIsAskedAgain) {
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"{\"answer\": 7}", "consent.json: /answer: expected"},
      // Which of two answers would count is not for the reader to guess.
      {R"({"answer": "accepted", "answer": "refused"})",
       "consent.json: /answer: the key \"answer\" is given twice"},
  };
  // One service goes through both cases, so each SetDataDirectory call has to replace what the
  // previous directory gave.
  auto& consent = engine.Subsystem<consent::ConsentService>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto dir = FreshDir("consent_bad");
    std::ofstream(dir / "consent.json") << c.text;
    // Clearing the log first lets the test insist on exactly one line for this case.
    engine.log().Clear();
    consent.SetDataDirectory(dir);
    EXPECT_EQ(consent.storedAnswer(), consent::StoredAnswer::None);
    // The bad file is renamed and not deleted, so its contents can still be looked at.
    EXPECT_TRUE(std::filesystem::exists(dir / "consent.json.bad"));
    ASSERT_EQ(engine.log().lines().size(), 1u);
    // Only part of the line is looked for, because the message carries more text than the case
    // spells out.
    EXPECT_NE(engine.log().lines()[0].text.find(c.says), std::string::npos)
        << engine.log().lines()[0].text;
    std::filesystem::remove_all(dir);
  }
}

// A FIFO in a service file's place would block the open for ever; an endless file would
// fill memory. Both are refused by name and the services go on from their defaults.
TEST_F(ServicesTest, ServiceFilesThatAreNoSmallRegularFilesAreRefusedWithoutWaiting) {
  auto dir = FreshDir("service_fifo");
  ASSERT_EQ(mkfifo((dir / "ads.json").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir / "consent.json").c_str(), 0600), 0);
  ServicesSetup setup = ConfigureServices(engine, dir);
  // Only the ads.json failure is returned in errors. The consent failure goes to the log, so a
  // caller that reads just the setup result will not see it.
  ASSERT_EQ(setup.errors.size(), 1u);
  EXPECT_EQ(setup.errors[0], (dir / "ads.json").string() + ": cannot be read (not a regular file)");
  EXPECT_TRUE(engine.log().Contains((dir / "consent.json").string() +
                                    ": cannot be read (not a regular file); consent will be "
                                    "asked again"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "consent.json")) << "left where it is";
  // Clears the name for mkfifo, which fails if the path already exists. Removing a file that is
  // not there is no error.
  std::filesystem::remove(dir / "analytics.jsonl");
  ASSERT_EQ(mkfifo((dir / "analytics.jsonl").c_str(), 0600), 0);
  FileAnalyticsService analytics(dir, &engine.log());
  // Construction neither throws nor blocks on the FIFO; isOpen is how a caller learns that no
  // events are being written.
  EXPECT_FALSE(analytics.isOpen());
  EXPECT_TRUE(engine.log().Contains((dir / "analytics.jsonl").string() +
                                    ": cannot be opened for analytics events: not a regular file"));

  std::filesystem::remove(dir / "ads.json");
  // The text is valid JSON padded with 2 MiB of spaces, so its size is the only reason to refuse
  // it.
  std::ofstream(dir / "ads.json") << "{\"fill\": true" << std::string(2 * 1024 * 1024, ' ') << "}";
  EXPECT_EQ(engine::ads::LoadAdsSettings(dir / "ads.json").error,
            (dir / "ads.json").string() + ": cannot be read (larger than 1 MiB)");
  std::filesystem::remove_all(dir);
}

TEST(FileAnalytics, AppendsOneJsonObjectPerLineInParameterOrder) {
  auto dir = FreshDir("analytics");
  {
    // The injected clock returns "T", which makes the file's text predictable. The block ends the
    // service's life before the file is read, so all its output has been written.
    FileAnalyticsService service(dir, nullptr, [] { return std::string("T"); });
    service.LogEvent("Level_Num_3_Playing");
    // "b" is given before "a" to show that parameters are not sorted, and the quote inside the
    // value shows that text is escaped.
    service.LogEvent("Shop", {{"b", "2"}, {"a", "x\"y"}});
    // An explicit empty list writes "parameters":{}, whereas the call without a list leaves the
    // key out altogether.
    service.LogEvent("Empty", {});
    EXPECT_EQ(service.names(), (std::vector<std::string>{"Level_Num_3_Playing", "Shop", "Empty"}));
  }
  EXPECT_EQ(ReadAll(dir / "analytics.jsonl"),
            "{\"time\":\"T\",\"name\":\"Level_Num_3_Playing\"}\n"
            "{\"time\":\"T\",\"name\":\"Shop\",\"parameters\":{\"b\":\"2\",\"a\":\"x\\\"y\"}}\n"
            "{\"time\":\"T\",\"name\":\"Empty\",\"parameters\":{}}\n");
  std::string now = FileAnalyticsService::NowUtc();
  // The checks on the real clock cover only its shape, since its value changes: 24 characters
  // ending in Z, as in YYYY-MM-DDThh:mm:ss.mmmZ.
  EXPECT_EQ(now.size(), 24u);
  EXPECT_EQ(now.back(), 'Z');
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(ServicesTest, ConsentRequestsWhileTheFormShowsWaitForItsOneAnswer) {
  auto& consent = engine.Subsystem<consent::ConsentService>();
  consent.SetSettings({true, ConsentAnswer::Ask, "", ""});
  consent::ConsentInformation::Update({}, nullptr);
  Frames(1);
  int first = 0, second = 0;
  consent::ConsentForm::LoadAndShowConsentFormIfRequired([&](auto) { ++first; });
  Frames(1);
  // The second request joins the form already on screen instead of opening another, so the shown
  // count stays at 1 and one answer completes both.
  consent::ConsentForm::LoadAndShowConsentFormIfRequired([&](auto) { ++second; });
  Frames(1);
  EXPECT_EQ(first + second, 0) << "both wait for the player";
  EXPECT_EQ(consent.formShownCount(), 1);
  EXPECT_TRUE(consent.AnswerForm(true));
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(consent::ConsentInformation::CanRequestAds());
}

TEST(ConsentAnswer, ForbidsAdRequestsOnlyWhenRequiredAndRefused) {
  // The rule is narrower than the opposite of CanRequestAds. In the last case, required but not
  // answered, the answer forbids nothing, although CanRequestAds is false in that state in the
  // consent test above.
  struct Case {
    const char* name;
    const char* kept;  // consent.json's answer, or nullptr
    bool required;
    bool updated;
    bool forbids;
  } cases[] = {
      {"refused, before the update", "refused", true, false, true},
      {"refused, after the update", "refused", true, true, true},
      {"refused, no longer required", "refused", false, true, false},
      {"refused, not required, before the update", "refused", false, false, false},
      {"accepted", "accepted", true, true, false},
      {"not answered yet", nullptr, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dir = FreshDir("forbids");
    // The file has to exist before SetDataDirectory, which is where the kept answer is read.
    if (c.kept) std::ofstream(dir / "consent.json") << "{\"answer\":\"" << c.kept << "\"}";
    // A new engine for each case keeps one case's consent state out of the next.
    Engine e;
    e.log().SetSink({});
    auto& consent = e.Subsystem<consent::ConsentService>();
    consent.SetSettings({c.required, ConsentAnswer::Ask, "", ""});
    consent.SetDataDirectory(dir);
    // The cases without an update show that a kept refusal counts from the start, as long as the
    // settings already say that consent is required.
    if (c.updated) {
      consent.Update({}, nullptr);
      e.Step(0.1f);
    }
    EXPECT_EQ(consent::ConsentInformation::AnswerForbidsAdRequests(), c.forbids);
    std::filesystem::remove_all(dir);
  }
}

TEST_F(ServicesTest, BannerLoadsAreAnsweredByTheBannerSettingsAndOnlyTheLatestCounts) {
  auto parsed =
      ParseAdsSettings(R"({"banner": {"fill": false, "loadError": "No banner."}})", "ads.json");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.settings.of(AdKind::Rewarded).fill);
  AdsSettings s = Instant();
  s.of(AdKind::Banner) = parsed.settings.of(AdKind::Banner);
  // The parsed banner settings bring their own latency along, so it is set back to 0 for the
  // single frame below to be enough.
  s.of(AdKind::Banner).latency = 0;
  network().SetSettings(s);

  std::vector<std::string> heard;
  BannerView view("banner/1", AdSize::Banner, AdPosition::Bottom);
  view.OnBannerAdLoaded += [&] { heard.push_back("loaded"); };
  view.OnBannerAdLoadFailed += [&](AdError e) { heard.push_back(e.ToString()); };
  view.LoadAd({});
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"No banner."});
  EXPECT_FALSE(view.onScreen());

  ASSERT_EQ(ApplyAdsFlag(s, "--ads-fill=on", nullptr), FlagResult::Applied);  // flags too
  // A long latency keeps the second load under way while the third is made. Five frames reach only
  // 0.5 s of its 1.0 s.
  s.of(AdKind::Banner).latency = 1.0;
  network().SetSettings(s);
  view.LoadAd({});
  Frames(5);
  EXPECT_EQ(heard.size(), 1u) << "still loading after 0.5 s";
  AdRequest collapsible;
  collapsible.Extras["collapsible"] = "bottom";
  // The outcome's last field sets the latency for this one load to 0, where the earlier use with
  // nullopt left the settings' value in force.
  network().QueueLoadOutcome(AdKind::Banner, {true, "", 0.0});
  view.LoadAd(collapsible);  // replaces the load under way
  // Twelve frames are 1.2 s, and the replaced load had only about 0.5 s to go. Had it survived, a
  // second "loaded" would show up here.
  Frames(12);
  EXPECT_EQ(heard, (std::vector<std::string>{"No banner.", "loaded"})) << "one answer, the latest";
  EXPECT_TRUE(view.onScreen());
  EXPECT_EQ(view.lastExtras().at("collapsible"), "bottom");
  // Replaced loads are still recorded as requests: one failed, one replaced and one answered make
  // three.
  ASSERT_EQ(network().requests().size(), 3u);
  EXPECT_EQ(network().requests().back().kind, AdKind::Banner);

  view.Destroy();
  // Loading after Destroy must not reach the network at all, so the request count stays at three.
  view.LoadAd({});
  Frames(1);
  EXPECT_EQ(heard.size(), 2u) << "a destroyed view loads and hears nothing";
  EXPECT_EQ(network().requests().size(), 3u);
  EXPECT_TRUE(network().banners().empty());
}

}  // namespace
