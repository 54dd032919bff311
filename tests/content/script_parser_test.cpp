// The headless script format: what each line means, and errors that name the line.
#include <gtest/gtest.h>

#include "game/play/script.h"

namespace game {
namespace {

using Kind = ScriptCommand::Kind;

// Feeds short script texts to ParseScript and compares the commands, times and error texts that
// come back. A good script yields a list of commands in file order, each holding its kind, source
// line, times, finger and target. ScriptTime then turns a moment into a frame number for a given
// frame length. The table at the end covers the failing side: each row holds one faulty script and
// the message it must give. No engine or level is started, so only the text format is under test.
TEST(Script, ReadsEveryCommand) {
  auto script = ParseScript(
      "# a comment line\n"
      "0 down 0 -4.5   # trailing comment\n"
      "0.1..0.6 drag 0 -4.5 1 2\n"
      "30f move 1 2.5 finger 1\n"
      "\n"
      "0.7s up\n"
      "0.8 cancel 3 4\n"
      "1 tap NextButton\n"
      "2 pause\n"
      "2.5 resume\n"
      "3 network off\n"
      "4 network on\n"
      "9 end\n",
      "run.txt");
  // ASSERT rather than EXPECT, because the lines below read through `script`, which holds no
  // commands after a failed parse.
  ASSERT_TRUE(script) << script.error().text();
  const auto& c = script->commands;
  // Comments and blank lines yield no command, so 13 lines give 11 entries. The size must hold
  // before the fixed indices below are used.
  ASSERT_EQ(c.size(), 11u);
  EXPECT_EQ(c[0].kind, Kind::Down);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_FLOAT_EQ(c[0].to.y, -4.5f);
  EXPECT_EQ(c[1].kind, Kind::Drag);
  EXPECT_DOUBLE_EQ(c[1].until.seconds, 0.6);
  // A drag's second pair of numbers is its end point; a down keeps its single point in `to` as
  // well.
  EXPECT_FLOAT_EQ(c[1].to.y, 2);
  EXPECT_TRUE(c[2].at.isFrame);
  EXPECT_EQ(c[2].at.frame, 30);
  EXPECT_EQ(c[2].finger, 1);
  // The position is optional for up and cancel, and this flag tells a lift without one from a lift
  // at (0, 0).
  EXPECT_FALSE(c[3].hasPosition);
  EXPECT_TRUE(c[4].hasPosition);
  EXPECT_EQ(c[5].name, "NextButton");
  EXPECT_EQ(c[6].kind, Kind::Pause);
  EXPECT_EQ(c[7].kind, Kind::Resume);
  EXPECT_EQ(c[8].kind, Kind::Network);
  EXPECT_FALSE(c[8].online);
  EXPECT_EQ(c[9].kind, Kind::Network);
  EXPECT_TRUE(c[9].online);
  EXPECT_EQ(c[10].kind, Kind::End);
}

TEST(Script, ATapNamesTheRestOfTheLineAndAShotAPlainFileName) {
  auto script = ParseScript(
      "1 tap Level 12   # generated names have a space\n2 shot main-menu_1.v2\n", "run.txt");
  ASSERT_TRUE(script) << script.error().text();
  // The name keeps its inner space but loses the blanks before the trailing comment.
  EXPECT_EQ(script->commands[0].name, "Level 12");
  EXPECT_EQ(script->commands[1].kind, Kind::Shot);
  EXPECT_EQ(script->commands[1].name, "main-menu_1.v2");
}

TEST(Script, TimesMapToFrames) {
  const double dt = 1.0 / 60;
  auto seconds = [](double s) { return ScriptTime{false, s, 1}; };
  // Frames count from 1, so time zero falls on frame 1, not 0.
  EXPECT_EQ(seconds(0).FrameFor(dt), 1);
  EXPECT_EQ(seconds(1.0).FrameFor(dt), 60);  // the frame that ends at 1 s
  // A time between two frame ends goes to the later one: 1.001 s * 60 = 60.06, which becomes frame
  // 61.
  EXPECT_EQ(seconds(1.001).FrameFor(dt), 61);
  // A time given as a frame passes through unchanged, whatever dt is.
  EXPECT_EQ((ScriptTime{true, 0, 7}).FrameFor(dt), 7);
}

struct BadLine {
  const char* text;
  // The message without its "run.txt: " prefix, which the test adds.
  const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace. A
// failing case then shows its script text.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.text;
}

class BadScript : public ::testing::TestWithParam<BadLine> {};

// Compares the whole message, so rewording a parser error means updating its row here too.
TEST_P(BadScript, NamesTheLine) {
  auto script = ParseScript(GetParam().text, "run.txt");
  ASSERT_FALSE(script);
  EXPECT_EQ(script.error().text(), std::string("run.txt: ") + GetParam().expected);
}

// Cases are numbered by position, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScript,
    ::testing::Values(
        BadLine{"0 down 0 0\n1 jump 2 3\n",
                "line 2: unknown command \"jump\" (expected down, move, up, cancel, drag, tap, "
                "shot, pause, resume, ads, network, consent or end)"},
        BadLine{"1 network\n", "line 1: expected \"on\" or \"off\" after \"network\""},
        BadLine{"1 network down\n", "line 1: expected \"on\" or \"off\" after \"network\""},
        BadLine{"1 network off now\n", "line 1: unexpected \"now\" at the end"},
        BadLine{"1 ads loud=yes\n", "line 1: unknown ad setting \"loud=yes\""},
        BadLine{"1 ads\n",
                "line 1: expected an ad setting after \"ads\" (fill=on|off, latency=S, "
                "show=reward|close-early|fail-to-show, consent=...)"},
        BadLine{"0 down 0\n", "line 1: expected a number for y"},
        BadLine{"# x\n\n0 down 0 zero\n", "line 3: expected a number for y, got \"zero\""},
        BadLine{
            "soon down 0 0\n",
            "line 1: expected a time in seconds (\"1.5\", \"1.5s\", at most an hour) or a frame "
            "(\"90f\"), got "
            "\"soon\""},
        BadLine{
            "-1 down 0 0\n",
            "line 1: expected a time in seconds (\"1.5\", \"1.5s\", at most an hour) or a frame "
            "(\"90f\"), got "
            "\"-1\""},
        BadLine{"0f down 0 0\n",
                "line 1: expected a frame number of 1 or more before 'f', got "
                "\"0f\""},
        BadLine{"1 drag 0 0 1 1\n", "line 1: \"drag\" needs a time range such as 0.5..1.5"},
        BadLine{"2..1 drag 0 0 1 1\n", "line 1: the time range ends before it starts"},
        BadLine{"1..2 down 0 0\n", "line 1: only \"drag\" takes a time range"},
        BadLine{"1 tap\n", "line 1: expected the name of a button object after \"tap\""},
        BadLine{"1 shot\n", "line 1: expected a file name (without .png) after \"shot\""},
        BadLine{"1 shot ../menu\n",
                "line 1: a shot's name is 1-100 letters, digits, '-', '_' or '.', not starting "
                "with '.'; got \"../menu\""},
        BadLine{"1 shot a/b\n",
                "line 1: a shot's name is 1-100 letters, digits, '-', '_' or '.', not starting "
                "with '.'; got \"a/b\""},
        BadLine{"1 shot .hidden\n",
                "line 1: a shot's name is 1-100 letters, digits, '-', '_' or '.', not starting "
                "with '.'; got \".hidden\""},
        BadLine{"1 shot menu now\n", "line 1: unexpected \"now\" at the end"},
        BadLine{"1 pause now\n", "line 1: unexpected \"now\" at the end"},
        BadLine{"1 down 0 0 finger x\n", "line 1: expected a finger number 0-9 after \"finger\""},
        BadLine{"1\n", "line 1: expected a time and a command"}));

}  // namespace
}  // namespace game
