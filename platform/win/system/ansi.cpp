/*
 * Folds Windows-1252 text to upper case byte by byte, so lengths stay the same and the comparison
 * can reject unequal sizes first.
 */
#include "ansi.h"

namespace win::system {

std::string AnsiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiToUpper(c);
  return out;
}

bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AnsiToUpper(a[i]) != AnsiToUpper(b[i])) return false;
  }
  return true;
}

}  // namespace win::system
