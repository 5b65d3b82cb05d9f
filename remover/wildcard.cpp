#include "wildcard.h"

#include "win/codepage.h"

namespace sweepor {
namespace {

bool sameLetter(char a, char b) {
  return win::AnsiToUpper(static_cast<unsigned char>(a)) == win::AnsiToUpper(static_cast<unsigned char>(b));
}

}  // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") pattern = "*";
  // Greedy scan that goes back to the last '*' on a mismatch: linear in practice and
  // never recursive, whatever the pattern.
  size_t n = 0, p = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace sweepor
