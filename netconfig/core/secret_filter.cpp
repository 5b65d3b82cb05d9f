/*
 * Masks PASS arguments in place, one line at a time. A CR or LF ends the argument, but only an LF
 * starts the next line.
 */
#include "secret_filter.h"

#include <cctype>

namespace netcore {

namespace {

bool startsWithPassCommand(const std::string& text, size_t at) {
  static constexpr char kCommand[] = "PASS ";
  // The array's terminating zero is left out of the comparison, the space is not.
  for (size_t i = 0; i + 1 < sizeof kCommand; ++i) {
    if (at + i >= text.size() || std::toupper(static_cast<unsigned char>(text[at + i])) != kCommand[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

void maskSecrets(std::string& text) {
  static constexpr char kMask[] = "*****";
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    if (startsWithPassCommand(text, lineStart)) {
      const size_t argument = lineStart + 5;
      text.replace(argument, lineEnd - argument, kMask);
      // The replacement moves the line end: for "PASS abc" it goes from 8 to 10.
      lineEnd = argument + sizeof kMask - 1;
    }
    lineStart = text.find('\n', lineEnd);
    if (lineStart == std::string::npos) break;
    ++lineStart;
  }
}

}  // namespace netcore
