// Line layout of the rich edit document for a device context: lines broken at
// spaces to a width, aligned and indented by their paragraph's format.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "richedit_internal.h"
#include "win/gdi.h"

namespace win::commctrl::richedit {

struct Line {
  long start = 0, end = 0;  // characters [start, end); end excludes a paragraph mark
  long next = 0;            // where the next line starts
  int y = 0, height = 0, ascent = 0;
  int x = 0;                // left edge of the first character
  std::vector<int> edges;   // x of each character's left edge, and one after the last
};

// Fonts for formats at a resolution, owned by the cache.
class FontCache {
 public:
  ~FontCache();
  HFONT Get(const CharFormat& format, int dpiY);
  void Clear();

 private:
  std::map<std::string, HFONT> fonts_;
};

struct LayoutTarget {
  HDC dc = nullptr;  // measures
  int dpiX = 96, dpiY = 96;
  int width = 0;     // pixels; 0 or less: no wrapping
};

// Lines of [from, to) (to -1: the end), the first at y = 0.
std::vector<Line> LayOut(const Document& doc, FontCache& fonts, const LayoutTarget& target, long from, long to);

// Draws lines at (x, y) of `dc`; the characters of [selStart, selEnd) in the
// highlight colours. Lines below `bottom` are left out.
void DrawLines(const Document& doc, FontCache& fonts, HDC dc, int dpiY, const std::vector<Line>& lines, int x, int y,
               int bottom, long selStart, long selEnd);

}  // namespace win::commctrl::richedit
