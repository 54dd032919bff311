// The one JSON reader: what it refuses before a document is built, and where it says so.
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

TEST(JsonReader, RefusesWhatWouldBuildAWrongOrHugeDocumentAndNamesThePlace) {
  // Holds one real bracket, the opening brace; the rest sit in a string with an escaped quote that
  // must not end it. 63 more brackets therefore reach level 64, and the 64th is refused at column
  // 22 + 64 = 86.
  const std::string stringOfBrackets = R"({"s": "[{[{\"[", "d": )";
  const std::string longKey(1000, 'k');
  // The place is that of the first bracket past the bound: {"a": takes 5 bytes, so the 65th brace
  // is at column 64 * 5 + 1 = 321. For an overflowing number it is the number's last character,
  // column 9 in [1, 1e309]. Duplicate keys are named by JSON pointer instead, where / is written
  // ~1 and ~ is written ~0, and long keys are cut to 40 bytes.
  const struct {
    const char* what;
    std::string text;
    std::string error;  // empty: the text is read
  } cases[] = {
      {"as deep as allowed", Repeat("[", 64) + Repeat("]", 64), ""},
      {"one deeper", Repeat("[", 65) + Repeat("]", 65),
       "f.json: line 1 column 65: nested deeper than 64 levels"},
      {"a file of brackets", Repeat("[", 100000) + Repeat("]", 100000),
       "f.json: line 1 column 65: nested deeper than 64 levels"},
      {"objects count as arrays do", Repeat("{\"a\":", 100000),
       "f.json: line 1 column 321: nested deeper than 64 levels"},
      {"brackets in strings do not count",
       stringOfBrackets + Repeat("[", 63) + Repeat("]", 63) + "}", ""},
      {"the place is the bracket past the bound, not one in a string",
       stringOfBrackets + Repeat("[", 64) + Repeat("]", 64) + "}",
       "f.json: line 1 column " + std::to_string(stringOfBrackets.size() + 64) +
           ": nested deeper than 64 levels"},
      {"lines are counted", Repeat("[\n", 70),
       "f.json: line 65 column 1: nested deeper than 64 levels"},
      {"past a double", "[1, 1e309]", "f.json: line 1 column 9: number overflow parsing '1e309'"},
      {"past a double below", "[-1e309]",
       "f.json: line 1 column 7: number overflow parsing '-1e309'"},
      {"a key twice", R"({"a": [{"b": 1}, {"b": 1, "b": 2}]})",
       "f.json: /a/1/b: the key \"b\" is given twice"},
      {"a key twice, its pointer escaped", R"({"x/y~": 1, "x/y~": 2})",
       "f.json: /x~1y~0: the key \"x/y~\" is given twice"},
      {"a long key twice is quoted short", "{\"" + longKey + "\": 1, \"" + longKey + "\": 2}",
       "f.json: /" + longKey.substr(0, 40) + "... (1000 bytes): the key \"" +
           longKey.substr(0, 40) + "... (1000 bytes)\" is given twice"},
      {"one key in two objects", R"([{"b": 1}, {"b": 2}])", ""},
      {"a syntax error", "{\"a\": 1,\n \"b\" 2}",
       "f.json: line 2 column 6: syntax error while parsing object separator - unexpected "
       "number literal; expected ':'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = ParseJsonText(c.text, "f.json");
    if (c.error.empty())
      EXPECT_TRUE(parsed) << parsed.error().text();
    else
      EXPECT_EQ(parsed ? "(read)" : parsed.error().text(), c.error);
  }
}

TEST(JsonReader, ReadsWholeNumbersOnlyInIntRange) {
  auto parsed = ParseJsonText(
      R"({"n": 2147483647, "m": -2147483648, "up": 2147483648, "big": 99999999999999999999,
          "half": 1.5})",
      "f.json");
  ASSERT_TRUE(parsed);
  for (const char* fine : {"n", "m"}) {
    // A fresh reader per value, since a failure stays with the reader that met it.
    JsonReader reader(parsed.value(), "f.json");
    reader.root().Required(fine).Int();
    EXPECT_FALSE(reader.failed()) << fine;
  }
  // 2147483648 is one past the largest int. The 20-digit number does not fit 64 bits either, yet
  // it still parses and gets the same range message. 1.5 is refused for its fraction, with no
  // range given.
  const struct {
    const char* key;
    const char* error;
  } cases[] = {
      {"up", "f.json: /up: expected a whole number from -2147483648 to 2147483647"},
      {"big", "f.json: /big: expected a whole number from -2147483648 to 2147483647"},
      {"half", "f.json: /half: expected a whole number"},
  };
  for (const auto& c : cases) {
    JsonReader reader(parsed.value(), "f.json");
    // A refused value reads as the fallback passed to Int, so the caller can carry on and check
    // failed() afterwards.
    EXPECT_EQ(reader.root().Required(c.key).Int(7), 7);
    ASSERT_TRUE(reader.failed()) << c.key;
    EXPECT_EQ(reader.error().text(), c.error);
  }
}

TEST(JsonReader, ABoundedListPastItsBoundIsAnErrorAndReadsAsEmpty) {
  auto parsed = ParseJsonText(R"({"lights": [1, 2, 3]})", "f.json");
  ASSERT_TRUE(parsed);
  JsonReader fits(parsed.value(), "f.json");
  // The bound is inclusive: three entries pass a limit of 3. The second argument is the noun used
  // in the error.
  EXPECT_EQ(fits.root().Required("lights").ArraySize(3, "lights"), 3u);
  EXPECT_FALSE(fits.failed());
  JsonReader over(parsed.value(), "f.json");
  // A size of 0 makes a loop over the list do nothing, while the reader keeps the error.
  EXPECT_EQ(over.root().Required("lights").ArraySize(2, "lights"), 0u);
  ASSERT_TRUE(over.failed());
  EXPECT_EQ(over.error().text(), "f.json: /lights: has 3 lights; at most 2");
}

}  // namespace
}  // namespace engine
