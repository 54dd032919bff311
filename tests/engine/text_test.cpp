// Outside text on its way into messages: valid UTF-8, cut to a readable length.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace {

using engine::Excerpt;
using engine::IsValidUtf8;
using engine::ValidUtf8;

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(Text, BadBytesAreReplacedAndGoodSequencesKept) {
  // Each bad byte becomes its own U+FFFD, so a three-byte surrogate gives three and a sequence cut
  // after two bytes gives two.
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"ascii", "tap Next", "tap Next"},
      {"two, three and four bytes", "h\xC3\xA4nd \xE2\x82\xAC \xF0\x9F\x91\x8B",
       "h\xC3\xA4nd \xE2\x82\xAC \xF0\x9F\x91\x8B"},
      {"a lone continuation byte", "1 tap \x80", "1 tap " + kBad},
      {"cut short at the end", "ab\xE2\x82", "ab" + kBad + kBad},
      {"overlong slash", "\xC0\xAF", kBad + kBad},
      {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
      {"0xFF", "x\xFFy", "x" + kBad + "y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ValidUtf8(c.in), c.out);
    // Text counts as valid exactly when the repair leaves it unchanged, and repaired text must
    // itself pass.
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out);
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.in)));
  }
}

// The default limit of 40 is inclusive, and it counts characters: with a limit of 3, three
// two-byte characters are kept, which is 6 bytes. The size in brackets is that of the whole input
// in bytes.
TEST(Text, ExcerptsCutLongInputOnACharacterBoundary) {
  EXPECT_EQ(Excerpt("short"), "short");
  EXPECT_EQ(Excerpt(std::string(40, 'x')), std::string(40, 'x'));
  EXPECT_EQ(Excerpt(std::string(10'000'000, '9')), std::string(40, '9') + "... (10000000 bytes)");
  // Four two-byte characters, cut after three: never half a character.
  EXPECT_EQ(Excerpt("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 3),
            "\xC3\xA4\xC3\xA4\xC3\xA4... (8 bytes)");
  EXPECT_EQ(Excerpt("ab\x80", 40), "ab" + kBad);
  // A NUL would end the message where it is printed as a C string.
  EXPECT_EQ(Excerpt(std::string("ab\0cd", 5)), "ab\\0cd");
}

// The bracketed tag goes and the wording stays. A quoted run of 100 characters is cut to 40 with
// its size added, while the text after the quote is kept; a short quote such as '1e309' is left
// alone.
TEST(Text, JsonLibraryMessagesLoseTheirTagAndLongQuotes) {
  EXPECT_EQ(
      engine::TidyJsonError("[json.exception.out_of_range.406] number overflow parsing '1e309'"),
      "number overflow parsing '1e309'");
  EXPECT_EQ(
      engine::TidyJsonError("[json.exception.parse_error.101] parse error at line 1, column 3: "
                            "syntax error while parsing value - invalid literal; last read: '" +
                            std::string(100, 'z') + "'; expected ']'"),
      "parse error at line 1, column 3: syntax error while parsing value - invalid literal; "
      "last read: '" +
          std::string(40, 'z') + "... (100 bytes)'; expected ']'");
}

TEST(Text, LogLinesAreAlwaysValidUtf8) {
  engine::Log log;
  log.SetSink({});
  // The log repairs the text itself, so callers may pass on raw bytes. Each of the two bad bytes
  // gives one replacement in the stored line.
  log.Error("Settings file x is corrupt: \x80\xFF");
  EXPECT_EQ(log.lines().back().text, "Settings file x is corrupt: " + kBad + kBad);
}

}  // namespace
