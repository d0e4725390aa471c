#include "services/text_value_helpers.h"

#include <gtest/gtest.h>

namespace karbex {
namespace {

TEST(AppendFieldTest, AppendsTheValueAndASemicolonWithoutQuoting) {
  std::string line;
  AppendField(line, "ABC");
  EXPECT_EQ(line, "ABC;");
  AppendField(line, "");
  AppendField(line, "a;\"b\"");
  EXPECT_EQ(line, "ABC;;a;\"b\";");
}

struct UrlCase {
  std::string url;
  std::string name;
};

class UrlFileNameTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlFileNameTest, GivesTheLastSegment) { EXPECT_EQ(UrlFileName(GetParam().url), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(Segments, UrlFileNameTest,
                         ::testing::Values(UrlCase{"http://photos.example/fotheq/1234.jpg", "1234.jpg"},
                                           UrlCase{"http://photos.example/fotheq/", ""},
                                           UrlCase{"c:photo.jpg", "photo.jpg"},
                                           UrlCase{"c:\\images\\1234.jpg", "\\images\\1234.jpg"},
                                           UrlCase{"1234.jpg", "1234.jpg"}, UrlCase{"", ""},
                                           UrlCase{"a/b:c", "c"}));

}  // namespace
}  // namespace karbex
