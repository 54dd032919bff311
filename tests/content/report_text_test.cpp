// The headless run's report is always written, whatever bytes came in from outside.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/play/level_run.h"

namespace game {
namespace {

TEST(RunReport, TextIsValidJsonEvenWithBytesThatAreNotUtf8) {
  RunReport r;
  r.levelFile = "levels/\x80.json";
  r.title = "T\xFFtle";
  r.events.push_back(
      {"Ev\xC0nt", std::vector<std::pair<std::string, std::string>>{{"k\x80", "v\x80"}}});
  r.log.push_back({engine::LogLevel::Error, "no button named \"\x80\""});
  r.settings["key\xFE"] = 1;
  std::string text;
  ASSERT_NO_THROW(text = r.ToText());
  auto back = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(back.is_discarded());
  EXPECT_EQ(back["levelFile"], "levels/\xEF\xBF\xBD.json");
  EXPECT_EQ(back["log"][0]["text"], "no button named \"\xEF\xBF\xBD\"");
}

// A stored "CurrentLevel" may hold any int; the label's count (index + 1) still fits.
TEST(RunReport, LevelCountsOnPastTheLargestIndex) {
  RunReport r;
  r.levelIndex = 2147483647;
  auto j = r.ToJson();
  EXPECT_EQ(j["levelNo"], 2147483647);
  EXPECT_EQ(j["level"], int64_t{2147483648});
  r.levelIndex = -2147483647 - 1;
  EXPECT_EQ(r.ToJson()["level"], -2147483647);
}

}  // namespace
}  // namespace game
