#include "platform/file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace karbex {
namespace {

TEST(IsPlainFileNameTest, AcceptsOnlyNamesThatStayInTheirFolder) {
  const std::pair<std::string, bool> cases[] = {
      {"123.jpg", true},  {"photo 1 é.JPG", true}, {"..jpg", true},     {"", false},
      {".", false},       {"..", false},           {"a/b.jpg", false},  {"a\\b.jpg", false},
      {"a\rb", false},    {"a\nb", false},         {"a\tb", false},     {std::string("a\0b", 3), false},
      {"a\x7f" "b", false},   {"a\x81" "b", false},   {"a\x9D" "b", false},  {"Ren\xE9\x80", true},
  };
  for (const auto& [name, plain] : cases) EXPECT_EQ(IsPlainFileName(name), plain) << name;
}

}  // namespace
}  // namespace karbex
