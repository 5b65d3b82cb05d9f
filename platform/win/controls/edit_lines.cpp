/*
 * Splits a text into a table of character ranges and answers questions from that table.
 * BreakIntoLines finds the hard lines and hands each to BreakHardLine, which cuts it to the width
 * and appends the pieces. LineOfOffset and WithSoftBreaks read the finished table and keep no
 * state, so it must be rebuilt when the text, the width or the font changes.
 */
#include "edit_lines.h"

#include <algorithm>
#include <cassert>

namespace win::controls {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Debug builds check that the lines cover the text in order, with no gap.
[[maybe_unused]] bool Contiguous(const std::string& text, const std::vector<EditLine>& lines) {
  size_t at = 0;
  for (const EditLine& line : lines) {
    if (line.start != at || line.end < line.start || line.next < line.end) return false;
    at = line.next;
  }
  return at == text.size();
}

void BreakHardLine(const std::string& text, size_t from, size_t to, int width, const FitCount& fit,
                   std::vector<EditLine>& lines) {
  size_t at = from;
  while (width > 0 && to - at > 0) {
    size_t fits = fit(text.data() + at, to - at, width);
    if (fits >= to - at) break;
    size_t cut = at + fits;
    if (Blank(text[cut])) {
      while (cut < to && Blank(text[cut])) ++cut;  // blanks hang at the line's end
    } else {
      // With "hello world" and 8 characters fitting, the cut falls inside "world" and moves back
      // to 6. A word with no blank before it is cut where it stops fitting, after at least one
      // character so that the loop advances.
      size_t blank = cut;
      while (blank > at && !Blank(text[blank - 1])) --blank;
      cut = blank > at ? blank : std::max(cut, at + 1);
    }
    if (cut >= to) break;
    lines.push_back(EditLine{at, cut, cut, true});
    at = cut;
  }
  lines.push_back(EditLine{at, to, to, false});
}

}  // namespace

std::vector<EditLine> BreakIntoLines(const std::string& text, int wrapWidth, const FitCount& fit) {
  std::vector<EditLine> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    size_t stop = end == std::string::npos ? text.size() : end;
    BreakHardLine(text, start, stop, wrapWidth, fit, lines);
    if (end == std::string::npos) break;
    lines.back().next = end + 2;
    start = end + 2;
  }
  assert(Contiguous(text, lines));
  return lines;
}

// The end of the text is not below the last `next`, so it falls through to the last line; the
// table must not be empty.
size_t LineOfOffset(const std::vector<EditLine>& lines, size_t offset, bool atLineEnd) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const EditLine& line = lines[i];
    if (offset < line.next) return i;
    if (offset == line.next && line.soft && atLineEnd) return i;
  }
  return lines.size() - 1;
}

std::string WithSoftBreaks(const std::string& text, const std::vector<EditLine>& lines) {
  std::string out;
  out.reserve(text.size() + 3 * lines.size());
  for (const EditLine& line : lines) {
    out.append(text, line.start, line.next - line.start);
    if (line.soft) out += "\r\r\n";
  }
  return out;
}

}  // namespace win::controls
