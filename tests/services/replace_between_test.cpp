#include "services/replace_between.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace karbex {
namespace {

struct SpanCase {
  std::string name;
  std::string text;
  std::string opening;
  std::string closing;
  std::string replacement;
  std::string expected;
};

class ReplaceBetweenTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ReplaceBetweenTest, ReplacesEverySpan) {
  const SpanCase& c = GetParam();
  EXPECT_EQ(ReplaceBetween(c.text, c.opening, c.closing, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceBetweenTest,
    ::testing::Values(
        SpanCase{"TwoElementsRemoved", "<a><idVO>1</idVO><b/><idVO>2</idVO></a>", "<idVO>", "</idVO>", "",
                 "<a><b/></a>"},
        SpanCase{"OpeningWithoutClosingUnchanged", "<a><idVO>1</a>", "<idVO>", "</idVO>", "", "<a><idVO>1</a>"},
        SpanCase{"NoMarkerUnchanged", "<a/>", "<idVO>", "</idVO>", "", "<a/>"},
        SpanCase{"AttributesNeedTheBlankMarker", "<InfosSRS EOF=\"1\"><InfosSR/></InfosSRS><x/>", "<InfosSRS ",
                 "</InfosSRS>", "", "<x/>"},
        SpanCase{"StartTagWithAttributesNotMatched", "<idVO a=\"1\">1</idVO>", "<idVO>", "</idVO>", "",
                 "<idVO a=\"1\">1</idVO>"},
        SpanCase{"StartTagRewritten",
                 "<COORDONNEESS EOF=\"0\" RecordName=\"COORDONNEES\"><COORDONNEES/></COORDONNEESS>",
                 "<COORDONNEESS EOF=\"", "RecordName=\"COORDONNEES\">", "<CLIENT CODE=\"42\">",
                 "<CLIENT CODE=\"42\"><COORDONNEES/></COORDONNEESS>"},
        SpanCase{"SpanFromFirstOpeningToFirstClosing", "<o>1<o>2</o>3</o>", "<o>", "</o>", "", "3</o>"},
        SpanCase{"CaseSensitive", "<IDVO>1</IDVO>", "<idVO>", "</idVO>", "", "<IDVO>1</IDVO>"},
        // The replacement and what surrounds it are searched again.
        SpanCase{"SurroundingsFormANewSpan", "<x<x></x>>b</x>", "<x>", "</x>", "", ""},
        SpanCase{"ReplacementFormsANewSpan", "a<x>1</x>>2</x>3", "<x>", "</x>", "<x", "a<x3"},
        SpanCase{"EmptyMarkersMatchNothing", "abc", "", "c", "", "abc"},
        // A closing marker before the first opening marker does not count.
        SpanCase{"StrayClosingFirst", "</idVO><idVO>1</idVO><b/>", "<idVO>", "</idVO>", "", "</idVO><b/>"},
        SpanCase{"StrayClosingOnly", "</idVO><idVO>1", "<idVO>", "</idVO>", "", "</idVO><idVO>1"},
        // A closing marker may overlap the end of the opening marker.
        SpanCase{"ClosingOverlapsOpening", "x<a>y", "<a", "a>", "", "xy"}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

// The routine as it was first written: restart from the beginning after each
// replacement, the closing marker searched in the whole text. Gives up (nullopt)
// when it meets a closing marker that ends before the first opening marker
// begins (from there it duplicates text instead of removing a span, and mostly
// never ends) or does not end.
std::optional<std::string> RestartLoop(std::string s, const std::string& opening, const std::string& closing,
                                       const std::string& replacement) {
  if (opening.empty() || closing.empty()) return s;
  for (int pass = 0; pass < 200; ++pass) {
    const std::size_t o = s.find(opening);
    const std::size_t c = s.find(closing);
    if (o == std::string::npos || c == std::string::npos) return s;
    if (c + closing.size() <= o || s.size() > 400) return std::nullopt;
    s = s.substr(0, o) + replacement + s.substr(c + closing.size());
  }
  return std::nullopt;
}

std::string RandomText(std::mt19937& random, std::size_t maxLength) {
  static constexpr char kAlphabet[] = "<a/>";
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> letter(0, 3);
  std::string text(length(random), ' ');
  for (char& c : text) c = kAlphabet[letter(random)];
  return text;
}

// Over a small alphabet every overlap of markers, texts and replacements occurs.
TEST(ReplaceBetweenEquivalenceTest, MatchesTheRestartLoopWithoutStrayClosingMarkers) {
  std::mt19937 random(20240607);
  int compared = 0;
  for (int trial = 0; trial < 200000; ++trial) {
    const std::string text = RandomText(random, 14);
    const std::string opening = RandomText(random, 3);
    const std::string closing = RandomText(random, 3);
    const std::string replacement = RandomText(random, 2);
    const std::optional<std::string> expected = RestartLoop(text, opening, closing, replacement);
    if (!expected) continue;
    ++compared;
    ASSERT_EQ(ReplaceBetween(text, opening, closing, replacement), *expected)
        << "text '" << text << "' opening '" << opening << "' closing '" << closing << "' replacement '"
        << replacement << "'";
  }
  EXPECT_GT(compared, 100000);
}

TEST(ReplaceBetweenLargeTextTest, RemovesManySpansOfALargeDocument) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    text += "<DataVO><idVO>" + std::to_string(i) + "</idVO><Marque>VW</Marque></DataVO>";
    expected += "<DataVO><Marque>VW</Marque></DataVO>";
  }
  EXPECT_EQ(ReplaceBetween(text, "<idVO>", "</idVO>", ""), expected);
}

}  // namespace
}  // namespace karbex
