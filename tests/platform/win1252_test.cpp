#include "platform/win1252.h"

#include <gtest/gtest.h>

namespace karbex {
namespace {

struct Pair {
  std::string ansi;
  std::string utf8;
};

TEST(Win1252Test, ConvertsBothWays) {
  const Pair pairs[] = {
      {"abc", "abc"},
      {"\xE9", "é"},
      {"\x80", "€"},
      {"\x9C\x8C", "œŒ"},
      {"\x92", "’"},
      {"\xFF\x9F", "ÿŸ"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // undefined in Windows-1252
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(AnsiToUtf8(p.ansi), p.utf8);
    EXPECT_EQ(Utf8ToAnsi(p.utf8), p.ansi);
  }
}

TEST(Win1252Test, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(Win1252Test, MissingCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("a\u0105b"), "a?b");      // ą
  EXPECT_EQ(Utf8ToAnsi("\U0001F697"), "?");       // a car emoji
  EXPECT_EQ(Utf8ToAnsi("x\xC3"), "x?");          // cut sequence
  EXPECT_EQ(Utf8ToAnsi("\xFFz"), "?z");          // invalid byte
}

TEST(Win1252Test, LiteralOperatorGivesAnsiBytes) {
  EXPECT_EQ("Fichier INI non trouvé : "_ansi, "Fichier INI non trouv\xE9 : ");
}

}  // namespace
}  // namespace karbex
