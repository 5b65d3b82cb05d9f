/*
 * Turns a document's text and formats into positioned lines and paints them. LayOut takes the text
 * paragraph by paragraph, measures runs of equal format with fonts from the FontCache, breaks them
 * to the target width and stacks the lines by y. DrawLines paints from those lines and takes
 * horizontal positions from their edges without measuring again, so the document and resolution
 * must still match the layout. Both select cached fonts into the device context and put the former
 * font back before they return.
 */
#include "richedit_layout.h"

#include <algorithm>

#include "win/codepage.h"
#include "win/window.h"

namespace win::commctrl::richedit {
namespace {

constexpr int kDefaultTabTwips = 720;

// An inch has 1440 twips, so 200 twips at 96 dpi give 13 pixels, the fraction dropped. The product
// is formed in 64 bits because a large twip value times the dpi can exceed 32.
int Px(LONG twips, int dpi) { return static_cast<int>(static_cast<long long>(twips) * dpi / 1440); }

struct Metrics {
  int ascent = 0, descent = 0;
};

}  // namespace

FontCache::~FontCache() { Clear(); }

// Handles returned by Get become invalid here, so none may still be selected in a device context
// or held by a caller.
void FontCache::Clear() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
}

HFONT FontCache::Get(const CharFormat& f, int dpiY) {
  // Colour and offset stay out of the key because they are applied when drawing; formats that
  // differ in just these share a font.
  std::string key = f.face + "|" + std::to_string(f.height) + "|" + std::to_string(f.bold) + std::to_string(f.italic) +
                    std::to_string(f.underline) + std::to_string(f.strike) + "|" + std::to_string(f.charSet) + "|" +
                    std::to_string(dpiY);
  auto at = fonts_.find(key);
  if (at != fonts_.end()) return at->second;
  LOGFONTA lf{};
  // A negative height asks GDI for the character height without internal leading; zero would mean
  // a default size, hence the minimum of 1.
  lf.lfHeight = -std::max(1, Px(f.height, dpiY));
  lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic;
  lf.lfUnderline = f.underline;
  lf.lfStrikeOut = f.strike;
  lf.lfCharSet = f.charSet;
  lf.lfPitchAndFamily = f.pitchAndFamily;
  lstrcpynA(lf.lfFaceName, f.face.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&lf);
  fonts_[key] = font;
  return font;
}

std::vector<Line> LayOut(const Document& doc, FontCache& fonts, const LayoutTarget& target, long from, long to) {
  std::vector<Line> lines;
  const std::string& text = doc.Text();
  long length = doc.Length();
  if (to < 0 || to > length) to = length;
  from = std::clamp(from, 0L, length);
  HGDIOBJ oldFont = GetCurrentObject(target.dc, OBJ_FONT);
  int y = 0;
  long pos = from;
  // Runs at least once, so an empty document still gets a line, with the height of its final mark.
  do {
    // A range that stops inside a paragraph cuts it at `to`; the inner max keeps paraEnd from
    // falling before pos.
    long paraEnd = std::min(doc.ParagraphEnd(pos), std::max(to, pos));
    const ParaFormat& para = doc.ParaAt(pos);
    // Widths and heights of the paragraph's characters.
    std::vector<int> widths;
    std::vector<Metrics> metrics;
    for (long i = pos; i < paraEnd;) {
      long runEnd = i;
      while (runEnd < paraEnd && doc.CharAt(runEnd) == doc.CharAt(i)) ++runEnd;
      const CharFormat& f = doc.CharAt(i);
      SelectObject(target.dc, fonts.Get(f, target.dpiY));
      TEXTMETRICA tm{};
      GetTextMetricsA(target.dc, &tm);
      int shift = Px(f.offset, target.dpiY);
      for (long k = i; k < runEnd; ++k) {
        SIZE size{};
        char c = text[static_cast<size_t>(k)];
        GetTextExtentPoint32A(target.dc, c == '\t' || c == '\v' ? " " : &text[static_cast<size_t>(k)], 1, &size);
        widths.push_back(c == '\v' ? 0 : size.cx);
        // Raised text needs more room above the baseline and lowered text more below: a shift of 4
        // pixels with ascent 12 gives 16 and leaves the descent alone.
        metrics.push_back({tm.tmAscent + std::max(0, shift), tm.tmDescent + std::max(0, -shift)});
      }
      i = runEnd;
    }
    Metrics markMetrics;
    {
      SelectObject(target.dc, fonts.Get(doc.CharAt(paraEnd), target.dpiY));
      TEXTMETRICA tm{};
      GetTextMetricsA(target.dc, &tm);
      markMetrics = {tm.tmAscent, tm.tmDescent};
    }
    int firstIndent = Px(para.startIndent, target.dpiX), otherIndent = Px(para.startIndent + para.offset, target.dpiX);
    int right = Px(para.rightIndent, target.dpiX);
    long lineStart = pos;
    bool first = true;
    while (true) {
      int indent = std::max(0, first ? firstIndent : otherIndent);
      int available = target.width > 0 ? std::max(1, target.width - indent - right) : 1 << 30;
      Line line;
      line.start = lineStart;
      int x = 0;
      long breakAfter = -1;  // last space that allows a break
      long i = lineStart;
      bool forced = false;
      for (; i < paraEnd; ++i) {
        size_t k = static_cast<size_t>(i - pos);
        char c = text[static_cast<size_t>(i)];
        if (c == '\v') {
          ++i;
          forced = true;
          break;
        }
        int w = widths[k];
        if (c == '\t') {
          // The next tab stop of the paragraph, or of the default grid.
          int stop = 0;
          for (LONG tab : para.tabs)
            if (Px(tab, target.dpiX) > x + indent) {
              stop = Px(tab, target.dpiX) - indent;
              break;
            }
          if (!stop) {
            int grid = Px(kDefaultTabTwips, target.dpiX);
            // x counts from the indent, tab stops from the paragraph's edge. With a 48 pixel grid
            // and x + indent at 50, the stop is (50 / 48 + 1) * 48 = 96, less the indent.
            stop = ((x + indent) / grid + 1) * grid - indent;
          }
          w = stop - x;
          // Stored because the alignment and the edges below add up the same widths.
          widths[k] = w;
        }
        // Spaces may hang over the right edge, and a line's first character is taken even if too
        // wide, so the loop advances. With 10 pixel characters and 45 available, "ab cd" overflows
        // at 'd' and goes back to just after the space; a word without an earlier break is split
        // where it overflows.
        if (x + w > available && i > lineStart && c != ' ') {
          if (breakAfter >= lineStart) i = breakAfter + 1;
          break;
        }
        x += w;
        if (c == ' ' || c == '\t') breakAfter = i;
      }
      line.end = forced ? i - 1 : i;
      line.next = i;
      if (!forced && i >= paraEnd) line.next = paraEnd + 1;
      // Height from the characters on the line, or from the mark when empty.
      Metrics m = line.end > line.start ? Metrics{} : markMetrics;
      for (long c = line.start; c < line.end; ++c) {
        m.ascent = std::max(m.ascent, metrics[static_cast<size_t>(c - pos)].ascent);
        m.descent = std::max(m.descent, metrics[static_cast<size_t>(c - pos)].descent);
      }
      line.ascent = m.ascent;
      line.height = m.ascent + m.descent;
      line.y = y;
      int used = 0;
      // Trailing spaces do not count for alignment, though they keep their edges.
      long visibleEnd = line.end;
      while (visibleEnd > line.start && text[static_cast<size_t>(visibleEnd - 1)] == ' ') --visibleEnd;
      for (long c = line.start; c < visibleEnd; ++c) used += widths[static_cast<size_t>(c - pos)];
      int shift = 0;
      if (target.width > 0 && para.alignment == PFA_CENTER) shift = std::max(0, (available - used) / 2);
      if (target.width > 0 && para.alignment == PFA_RIGHT) shift = std::max(0, available - used);
      line.x = indent + shift;
      int edge = line.x;
      for (long c = line.start; c < line.end; ++c) {
        line.edges.push_back(edge);
        edge += widths[static_cast<size_t>(c - pos)];
      }
      line.edges.push_back(edge);
      y += line.height;
      lines.push_back(std::move(line));
      first = false;
      if (lines.back().next > paraEnd) break;
      // A '\v' right before the paragraph's mark leaves lineStart at paraEnd, and one more pass
      // adds an empty line with the mark's height.
      lineStart = lines.back().next;
      if (lineStart >= paraEnd && !forced) break;
    }
    // When the text ends in '\r', pos reaches length and one more pass gives the empty last
    // paragraph its line. A range that ends earlier stops at `to` without such a line.
    pos = paraEnd + 1;
  } while (pos <= to && pos <= length && !(pos == to && to < length));
  SelectObject(target.dc, oldFont);
  return lines;
}

void DrawLines(const Document& doc, FontCache& fonts, HDC dc, int dpiY, const std::vector<Line>& lines, int x, int y,
               int bottom, long selStart, long selEnd) {
  const std::string& text = doc.Text();
  HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
  UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = GetTextColor(dc);
  for (const Line& line : lines) {
    if (y + line.y >= bottom) break;
    for (long i = line.start; i < line.end;) {
      long runEnd = i;
      bool selected = i >= selStart && i < selEnd;
      // A run also ends where the selection starts or stops, so one colour and one background
      // serve all of it.
      while (runEnd < line.end && doc.CharAt(runEnd) == doc.CharAt(i) && (runEnd >= selStart && runEnd < selEnd) == selected)
        ++runEnd;
      const CharFormat& f = doc.CharAt(i);
      int left = x + line.edges[static_cast<size_t>(i - line.start)];
      int right = x + line.edges[static_cast<size_t>(runEnd - line.start)];
      if (selected) {
        RECT r{left, y + line.y, right, y + line.y + line.height};
        HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
      }
      SelectObject(dc, fonts.Get(f, dpiY));
      SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : f.autoColor ? GetSysColor(COLOR_WINDOWTEXT) : f.color);
      // The layout has already enlarged the ascent for raised text, so moving the baseline up
      // keeps it within the line.
      int baseline = y + line.y + line.ascent - Px(f.offset, dpiY);
      for (long k = i; k < runEnd; ++k) {
        char c = text[static_cast<size_t>(k)];
        if (c != '\t' && c != '\v') TextOutA(dc, x + line.edges[static_cast<size_t>(k - line.start)], baseline, &c, 1);
      }
      i = runEnd;
    }
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SetTextAlign(dc, oldAlign);
  SelectObject(dc, oldFont);
}

}  // namespace win::commctrl::richedit
