#include "services/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace karbex {
namespace {

struct ParseCase {
  std::string text;
  std::optional<double> value;
};

class ParseRegionalNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRegionalNumberTest, ReadsTheFrenchForm) {
  EXPECT_EQ(ParseRegionalNumber(GetParam().text), GetParam().value) << "text: '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseRegionalNumberTest,
    ::testing::Values(ParseCase{"18000", 18000.0}, ParseCase{"18990,50", 18990.5}, ParseCase{"0,1", 0.1},
                      ParseCase{",5", 0.5}, ParseCase{"5,", 5.0}, ParseCase{"-12,25", -12.25},
                      ParseCase{"+3", 3.0}, ParseCase{" 42 ", 42.0}, ParseCase{"1,5E3", 1500.0},
                      ParseCase{"2e-2", 0.02},
                      // Not numbers under French settings.
                      ParseCase{"18990.50", std::nullopt}, ParseCase{"", std::nullopt},
                      ParseCase{" ", std::nullopt}, ParseCase{",", std::nullopt}, ParseCase{"1 000", std::nullopt},
                      ParseCase{"12 €", std::nullopt}, ParseCase{"1,2,3", std::nullopt},
                      ParseCase{"1E", std::nullopt}, ParseCase{"abc", std::nullopt}, ParseCase{"-", std::nullopt}));

struct FormatCase {
  double value;
  std::string text;
};

class FormatRegionalNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRegionalNumberTest, WritesTheShortestGeneralForm) {
  EXPECT_EQ(FormatRegionalNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatRegionalNumberTest,
    ::testing::Values(FormatCase{0.1, "0,1"}, FormatCase{18000, "18000"}, FormatCase{0, "0"},
                      FormatCase{-2.5, "-2,5"}, FormatCase{(20000.0 - 18000.0) / 20000.0, "0,1"},
                      FormatCase{(19990.0 - 18000.0) / 19990.0, "0,0995497748874437"},
                      FormatCase{1.0 / 3.0, "0,333333333333333"}, FormatCase{2.0 / 3.0, "0,666666666666667"},
                      FormatCase{123456.789, "123456,789"}, FormatCase{999999999999999.0, "999999999999999"},
                      FormatCase{1e15, "1E15"}, FormatCase{1234567890123456789.0, "1,23456789012346E18"},
                      FormatCase{0.0001, "0,0001"}, FormatCase{0.00001, "1E-5"},
                      FormatCase{-0.000015, "-1,5E-5"}, FormatCase{0.1 + 0.2, "0,3"}));

}  // namespace
}  // namespace karbex
