#include "platform/text.h"

#include <gtest/gtest.h>

namespace karbex {
namespace {

TEST(UpperTest, AsciiOnlyLeavesAccentsAlone) {
  EXPECT_EQ(UpperAscii("paruvendu \xE9t\xE9"), "PARUVENDU \xE9T\xE9");
  EXPECT_EQ(UpperAscii(" largus"), " LARGUS");
}

TEST(UpperTest, AnsiFoldsAccentedLetters) {
  EXPECT_EQ(UpperAnsi("\xE9\x9C\xFF\x9A\x9E"), "\xC9\x8C\x9F\x8A\x8E");  // é œ ÿ š ž
  EXPECT_EQ(UpperAnsi("\xF7\xDF"), "\xF7\xDF");                          // ÷ and ß stay
  EXPECT_TRUE(SameTextNoCase("Fran\xE7ois", "FRAN\xC7OIS"));
}

TEST(PosCopyTest, AreOneBased) {
  EXPECT_EQ(Pos("b", "abc"), 2u);
  EXPECT_EQ(Pos("x", "abc"), 0u);
  EXPECT_EQ(Pos("", "abc"), 0u);
  EXPECT_EQ(PosNoCase("\xC9T\xC9", "l'\xE9t\xE9"), 3u);
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abc", 2, 10), "bc");
  EXPECT_EQ(Copy("abc", 4, 1), "");
  EXPECT_EQ(Copy("abc", 0, 2), "ab");
}

struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  const char* sensitive;
  const char* insensitive;
};

TEST(ReplaceTest, OneLeftToRightPass) {
  const ReplaceCase cases[] = {
      {"aaa", "a", "aa", "aaaaaa", "aaaaaa"},
      {"Break break BREAK", "break", "x", "Break x BREAK", "x x x"},
      {"abab", "aba", "-", "-b", "-b"},
      {"abc", "", "x", "abc", "abc"},
      {"\xC9t\xE9", "\xE9", "e", "\xC9te", "ete"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.sensitive) << c.text;
    EXPECT_EQ(ReplaceAllNoCase(c.text, c.from, c.to), c.insensitive) << c.text;
  }
}

TEST(TrimTest, DropsBlanksAndControlsAtBothEnds) {
  EXPECT_EQ(Trim("  a b\t\r\n"), "a b");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("\xA0x"), "\xA0x");  // a no-break space is no blank here
}

}  // namespace
}  // namespace karbex
