/*
 * Upper-cases name and pattern with UpperAnsi and runs a glob matcher on them. A pattern ending in
 * ".*" gets a second try with that suffix removed.
 */
#include "zip/wildcard.h"

#include <string>

#include "platform/text.h"

namespace karbex {

namespace {

// Classic glob matching with backtracking to the last "*" seen.
bool GlobMatches(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first matches nothing; this remembers where to resume if the rest fails.
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::string_view::npos) {
      // Backtracks: the last star takes one more name character and matching resumes after it.
      // Example: "A.B.CSV" against "*.CSV" first pairs the dot at index 1, fails at "B", then
      // retries from index 2.
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool HasWildcard(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  const std::string upperName = UpperAnsi(name);
  const std::string upperPattern = UpperAnsi(pattern);
  if (GlobMatches(upperName, upperPattern)) return true;
  constexpr std::string_view kAnyExtension = ".*";
  // Example: "README" against "*.*" fails the first match (no dot), then matches the shortened
  // pattern "*".
  return upperPattern.ends_with(kAnyExtension) &&
         GlobMatches(upperName, std::string_view(upperPattern).substr(0, upperPattern.size() - kAnyExtension.size()));
}

}  // namespace karbex
