/*
 * Checks how a game event travels from a static logging call to the analytics service of the
 * running engine. The tests swap in a recording service, log an event and then compare what was
 * recorded with what the log holds. Parameters arrive as text in the order they were inserted, and
 * one absent value holds back its whole event and logs an error instead. The logging call is given
 * no engine, so one has to exist, with its service set, before an event is sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "game/analytics/firebase_analytics_log_event.h"

namespace {

using engine::AnalyticsService;
using engine::RecordingAnalyticsService;
using game::AnalyticsParameters;
using game::firebaseAnalyticsLogEvent;
using Params = std::vector<AnalyticsService::Parameter>;

// Both optionals tell an absent map from an empty one: no map must arrive as no list at all, and
// an empty map as an empty list.
struct LoggerCase {
  std::string label;
  std::optional<AnalyticsParameters> map;
  // nullopt: the name-only form.
  std::optional<Params> sent;
};
// Test names show the case's label, not a dump of its bytes.
void PrintTo(const LoggerCase& c, std::ostream* os) {
  *os << c.label;
}

class AnalyticsLoggerTest : public ::testing::TestWithParam<LoggerCase> {
 protected:
  // The empty sink does not stop the log from keeping its lines, which the tests read back through
  // lines().
  AnalyticsLoggerTest() {
    engine_.log().SetSink({});
    engine_.Subsystem<engine::Analytics>().SetService(recorder_);
  }
  engine::Engine engine_;
  std::shared_ptr<RecordingAnalyticsService> recorder_ =
      std::make_shared<RecordingAnalyticsService>();
};

TEST_P(AnalyticsLoggerTest, SendsTheNameAndTheMapAsStringsInMapOrder) {
  const LoggerCase& c = GetParam();
  firebaseAnalyticsLogEvent::LogEvent("Some_Event", c.map);
  ASSERT_EQ(recorder_->events().size(), 1u);
  EXPECT_EQ(recorder_->events()[0].name, "Some_Event");
  EXPECT_EQ(recorder_->events()[0].parameters, c.sent);
  // A successful send must log nothing, since the log is where a refused event shows up.
  EXPECT_TRUE(engine_.log().lines().empty());
}

// The final lambda turns each label into part of a test name, so labels have to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsLoggerTest,
    ::testing::Values(LoggerCase{"NoMapUsesTheNameOnlyForm", std::nullopt, std::nullopt},
                      LoggerCase{"EmptyMapUsesTheListForm", AnalyticsParameters{}, Params{}},
                      LoggerCase{"IntegerGoesAsDecimalText", AnalyticsParameters{{"level", 3}},
                                 Params{{"level", "3"}}},
                      LoggerCase{"InsertionOrderIsKept",
                                 AnalyticsParameters{{"b", "1"}, {"a", "2"}},
                                 Params{{"b", "1"}, {"a", "2"}}},
                      LoggerCase{"NegativeAndFractionalNumbers",
                                 AnalyticsParameters{{"n", -12}, {"x", 0.5}, {"big", 4000000000LL}},
                                 Params{{"n", "-12"}, {"x", "0.5"}, {"big", "4000000000"}}},
                      LoggerCase{"NamesAndTextsPassUntouched",
                                 AnalyticsParameters{{" key with spaces ", ""}, {"", " v "}},
                                 Params{{" key with spaces ", ""}, {"", " v "}}}),
    [](const ::testing::TestParamInfo<LoggerCase>& p) { return p.param.label; });

TEST(AnalyticsParametersTest, SettingAPresentKeyReplacesItsValueInPlace) {
  AnalyticsParameters map{{"b", 1}, {"a", 2}};
  // Replacing in place keeps "b" ahead of "a". Removing and adding it again would move it to the
  // end and change the order in which parameters are sent.
  map.Set("b", 9);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.entries()[0].first, "b");
  EXPECT_EQ(*map.entries()[0].second.text(), "9");
}

TEST(AnalyticsLoggerErrorTest, AbsentValueSendsNothingAndNamesEventAndKey) {
  engine::Engine engine;
  engine.log().SetSink({});
  auto recorder = std::make_shared<RecordingAnalyticsService>();
  engine.Subsystem<engine::Analytics>().SetService(recorder);

  // A null text pointer stands for a value that is absent, unlike the empty string, which is sent
  // as it is.
  const char* missing = nullptr;
  firebaseAnalyticsLogEvent::LogEvent("Shop_Open",
                                      AnalyticsParameters{{"first", "x"}, {"hand", missing}});

  // The valid "first" parameter is not sent either: the event goes out whole or not at all.
  EXPECT_TRUE(recorder->events().empty());
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(engine.log().lines()[0].text.find("'Shop_Open'"), std::string::npos);
  EXPECT_NE(engine.log().lines()[0].text.find("'hand'"), std::string::npos);

  // The next call is independent of the failed one.
  firebaseAnalyticsLogEvent::LogEvent("After");
  EXPECT_EQ(recorder->names(), std::vector<std::string>{"After"});
}

TEST(AnalyticsLoggerErrorTest, DefaultServiceRecordsUntilOneIsSet) {
  engine::Engine engine;
  firebaseAnalyticsLogEvent::LogEvent("Enter_in_Game");
  // The cast gives null if the default service is of another type, so the assertion below fails
  // cleanly before anything is read through the pointer.
  auto* recorder =
      dynamic_cast<RecordingAnalyticsService*>(&engine.Subsystem<engine::Analytics>().service());
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->names(), std::vector<std::string>{"Enter_in_Game"});
}

}  // namespace
