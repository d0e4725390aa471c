#include "services/category.h"

#include <gtest/gtest.h>

#include "platform/win1252.h"

namespace karbex {
namespace {

struct CategoryCase {
  std::string text;
  std::string category;
  std::string expected;
};

class StripCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(StripCategoryTest, RemovesTheCategoryWord) {
  const CategoryCase& c = GetParam();
  EXPECT_EQ(StripCategory(Utf8ToAnsi(c.text), Utf8ToAnsi(c.category)), Utf8ToAnsi(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Words, StripCategoryTest,
    ::testing::Values(CategoryCase{"CLIO BREAK 1.5", "Break", "CLIO 1.5"},
                      CategoryCase{"BREAK CLIO BREAK 1.5", "break", "CLIO 1.5"},
                      // The word last in the text has no blank after it.
                      CategoryCase{"CLIO 1.5 BREAK", "BREAK", "CLIO 1.5 BREAK"},
                      CategoryCase{"BREAKING 1.5", "BREAK", "BREAKING 1.5"},
                      // With and without the accent, in any letter case.
                      CategoryCase{"MEGANE COUPÉ 1.5 COUPE DCI", "Coupé", "MEGANE 1.5 DCI"},
                      CategoryCase{"mégane coupé dci", "COUPÉ", "mégane dci"},
                      CategoryCase{"SCÉNIC 1.6", "Scénic", "1.6"},
                      // Only the final trim with an empty category.
                      CategoryCase{"CLIO 1.5 DCI 110", "", "CLIO 1.5 DCI 110"},
                      CategoryCase{"  CLIO 1.5\t", "", "CLIO 1.5"},
                      CategoryCase{"", "BREAK", ""}));

}  // namespace
}  // namespace karbex
