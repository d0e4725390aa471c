/*
 * Checks MatchesWildcard against a table of name and pattern pairs, each row run as its own
 * parameterized case. The rows fix these rules: "*.*" also matches a name with no dot; letters
 * match ignoring case, including accented Windows-1252 letters built with _ansi; "*.csv" needs the
 * name to end at "csv"; "?" takes exactly one character; "abc.*" matches plain "abc"; and an empty
 * name matches "*".
 */
#include "zip/wildcard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win1252.h"

namespace karbex {
namespace {

struct WildcardCase {
  std::string name;
  std::string pattern;
  bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesLikeWindows) {
  EXPECT_EQ(MatchesWildcard(GetParam().name, GetParam().pattern), GetParam().matches)
      << GetParam().name << " / " << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Names, WildcardTest,
    ::testing::Values(WildcardCase{"feed.csv", "*.*", true}, WildcardCase{"LISEZMOI", "*.*", true},
                      WildcardCase{"archive.tar.gz", "*.*", true}, WildcardCase{"FEED.CSV", "*.csv", true},
                      WildcardCase{"feed.csvx", "*.csv", false}, WildcardCase{"feed.csv.bak", "*.csv", false},
                      WildcardCase{"1234-1m.jpg", "1234-1?.jpg", true},
                      WildcardCase{"1234-1.jpg", "1234-1?.jpg", false}, WildcardCase{"abc", "abc.*", true},
                      WildcardCase{"abcd", "abc.*", false}, WildcardCase{"a*b.txt", "a*b.txt", true},
                      WildcardCase{"aXXb.txt", "a*b*.txt", true}, WildcardCase{"Épave.JPG"_ansi, "é*.jpg"_ansi, true},
                      WildcardCase{"", "*", true}, WildcardCase{"feed.csv", "feed.csv", true},
                      WildcardCase{"feed.csv", "feed", false}));

}  // namespace
}  // namespace karbex
