// The line table of a multi-line edit: hard lines end at "\r\n"; with a wrap
// width, a line that does not fit breaks after the last blank that fits (the
// blanks stay at the end of the line), or inside a word longer than the width.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace win::controls {

struct EditLine {
  size_t start = 0;  // first character
  size_t end = 0;    // past the last character shown (before "\r\n")
  size_t next = 0;   // start of the next line
  bool soft = false;  // broken by the wrap, not by "\r\n"
};

// How many leading characters of `text` (`length` of them) fit in `width` pixels.
using FitCount = std::function<size_t(const char* text, size_t length, int width)>;

// The lines of `text`; `wrapWidth` <= 0 breaks at "\r\n" only. Never empty.
std::vector<EditLine> BreakIntoLines(const std::string& text, int wrapWidth, const FitCount& fit);

// The line that holds `offset`. An offset where a soft break falls belongs to the
// next line unless `atLineEnd` asks for the end of the line before it.
size_t LineOfOffset(const std::vector<EditLine>& lines, size_t offset, bool atLineEnd = false);

// The text with "\r\r\n" after each soft break, as EM_FMTLINES shows it.
std::string WithSoftBreaks(const std::string& text, const std::vector<EditLine>& lines);

}  // namespace win::controls
