// Writes the rich edit control's runs as RTF: a font table of the faces used,
// a colour table whose entry 0 is "auto", then paragraphs of runs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "richedit_internal.h"

namespace win::commctrl::richedit {
namespace {

// Words such as \tab end in a space that belongs to them and that the reader drops again; without
// it a following letter would extend the word. Control and non-ASCII bytes go out as hex, 0xE9 as
// \'e9.
void Escape(std::string& out, char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (c == '\\' || c == '{' || c == '}') {
    out += '\\';
    out += c;
  } else if (c == '\t') {
    out += "\\tab ";
  } else if (c == '\v') {
    out += "\\line ";
  } else if (u >= 0x80 || u < 0x20) {
    char hex[8];
    snprintf(hex, sizeof hex, "\\'%02x", u);
    out += hex;
  } else {
    out += c;
  }
}

// \pard resets the paragraph first, so default values need no words.
std::string ParagraphWords(const ParaFormat& p) {
  std::string out = "\\pard";
  if (p.alignment == PFA_CENTER) out += "\\qc";
  else if (p.alignment == PFA_RIGHT) out += "\\qr";
  // PARAFORMAT's start indent is the first line's; RTF's \li is the other lines'.
  LONG left = p.startIndent + p.offset;
  // startIndent 360 with offset 360 gives \li720\fi-360, which the reader turns back into the same
  // pair.
  if (left) out += "\\li" + std::to_string(left);
  if (p.offset) out += "\\fi" + std::to_string(-p.offset);
  if (p.rightIndent) out += "\\ri" + std::to_string(p.rightIndent);
  for (LONG tab : p.tabs) out += "\\tx" + std::to_string(tab);
  return out;
}

}  // namespace

// The first pass collects the distinct fonts and colours, so the lookups in the second always find
// their entry.
std::string WriteRtf(const std::vector<Run>& runs) {
  std::vector<std::pair<std::string, BYTE>> fonts;
  std::vector<COLORREF> colors;
  for (const Run& run : runs) {
    std::pair<std::string, BYTE> font{run.format.face, run.format.charSet};
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
    if (!run.format.autoColor && std::find(colors.begin(), colors.end(), run.format.color) == colors.end())
      colors.push_back(run.format.color);
  }
  // \deff0 refers to font 0, so the table needs an entry even without runs.
  if (fonts.empty()) fonts.push_back({CharFormat{}.face, ANSI_CHARSET});
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(fonts[i].second) + " ";
    for (char c : fonts[i].first) Escape(out, c);
    out += ";}";
  }
  out += "}";
  if (!colors.empty()) {
    // The lone ';' is the empty entry 0, so the first collected colour is number 1, hence the + 1
    // at \cf below.
    out += "{\\colortbl ;";
    for (COLORREF c : colors)
      out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) + "\\blue" +
             std::to_string(GetBValue(c)) + ";";
    out += "}";
  }
  out += "\r\n";
  bool paragraphOpen = false;
  for (const Run& run : runs) {
    const CharFormat& f = run.format;
    size_t font = static_cast<size_t>(std::find(fonts.begin(), fonts.end(), std::make_pair(f.face, f.charSet)) - fonts.begin());
    // \plain clears what the run before had set, so just the attributes in use follow. \fs counts
    // half points of 10 twips: height 200 becomes \fs20.
    std::string words = "\\plain\\f" + std::to_string(font) + "\\fs" + std::to_string(f.height / 10);
    if (f.bold) words += "\\b";
    if (f.italic) words += "\\i";
    if (f.underline) words += "\\ul";
    if (f.strike) words += "\\strike";
    if (f.protect) words += "\\protect";
    if (f.offset > 0) words += "\\up" + std::to_string(f.offset / 10);
    if (f.offset < 0) words += "\\dn" + std::to_string(-f.offset / 10);
    if (!f.autoColor)
      words += "\\cf" + std::to_string(std::find(colors.begin(), colors.end(), f.color) - colors.begin() + 1);
    size_t from = 0;
    // from == 0 lets an empty run through once, so it still opens its paragraph.
    while (from < run.text.size() || from == 0) {
      if (!paragraphOpen) {
        out += ParagraphWords(run.para);
        paragraphOpen = true;
      }
      size_t mark = run.text.find('\r', from);
      size_t stop = mark == std::string::npos ? run.text.size() : mark;
      if (stop > from || mark != std::string::npos) {
        // Repeated for each paragraph of the run, even an empty one, whose mark thus keeps its
        // format.
        out += words + " ";
        for (size_t i = from; i < stop; ++i) Escape(out, run.text[i]);
      }
      if (mark == std::string::npos) break;
      out += "\\par\r\n";
      // \pard waits for the next piece, so a mark at the very end is followed by no paragraph
      // words.
      paragraphOpen = false;
      from = mark + 1;
    }
  }
  out += "}";
  return out;
}

}  // namespace win::commctrl::richedit
