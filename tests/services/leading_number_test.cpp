#include "services/leading_number.h"

#include <gtest/gtest.h>

#include <string>

namespace karbex {
namespace {

struct LeadingCase {
  std::string text;
  std::int32_t expected;  // with the default -99
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberBeforeTheCut) {
  EXPECT_EQ(LeadingNumber(GetParam().text, -99), GetParam().expected) << "text: '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, LeadingNumberTest,
    ::testing::Values(LeadingCase{"5 portes", 5}, LeadingCase{"3p", 3}, LeadingCase{"120 ch", 120},
                      LeadingCase{"7", 7}, LeadingCase{"24 mois garantie", 24},
                      // Cut at whichever of blank and "p" comes first.
                      LeadingCase{"5p 3 places", 5}, LeadingCase{"12 3p", 12},
                      // Neither an upper-case P nor letters cut the text.
                      LeadingCase{"5P", -99}, LeadingCase{"150ch", -99},
                      // A blank first leaves nothing to read.
                      LeadingCase{" 5", -99}, LeadingCase{"", -99}, LeadingCase{"p", -99},
                      LeadingCase{"4,5 p", -99}, LeadingCase{"5\t", -99}));

INSTANTIATE_TEST_SUITE_P(
    Forms, LeadingNumberTest,
    ::testing::Values(LeadingCase{"-3", -3}, LeadingCase{"+8", 8}, LeadingCase{"-", -99}, LeadingCase{"+", -99},
                      LeadingCase{"007", 7}, LeadingCase{"$1F", 31}, LeadingCase{"x1f", 31},
                      LeadingCase{"X10", 16}, LeadingCase{"0x10", 16}, LeadingCase{"0X1a", 26},
                      LeadingCase{"-$10", -16}, LeadingCase{"$", -99}, LeadingCase{"0x", -99},
                      LeadingCase{"$1G", -99}, LeadingCase{"1x", -99}, LeadingCase{"--1", -99}));

INSTANTIATE_TEST_SUITE_P(
    ThirtyTwoBits, LeadingNumberTest,
    ::testing::Values(LeadingCase{"2147483647", 2147483647}, LeadingCase{"2147483648", -99},
                      LeadingCase{"-2147483648", INT32_MIN}, LeadingCase{"-2147483649", -99},
                      LeadingCase{"99999999999999999999", -99}, LeadingCase{"$7FFFFFFF", 2147483647},
                      // Eight hexadecimal digits are a 32-bit pattern.
                      LeadingCase{"$FFFFFFFF", -1}, LeadingCase{"$100000000", -99}));

}  // namespace
}  // namespace karbex
