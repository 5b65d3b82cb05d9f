/*
 * Converts a text block to an HTML table and the CSS rules that its cells refer to. Write goes
 * through the exporter's paragraphs three times, with a Reset before each pass: to collect the
 * column boundaries, to count the rows, and to write the cells. Writing the cells fills m_Styles,
 * so the CSS comes last. Positions stay in 1/1440 inch until they are turned into pixels or points
 * for output.
 */
#include "RHTMLWriter.h"

#include <cctype>
#include <string>

#include "HTMLEscape.h"
#include "RFont.h"
#include "RFontList.h"
#include "RTextView.h"
#include "RURLList.h"
#include "UnitConversions.h"

namespace {

// In 1/1440 inch: 8 pixels at 96 DPI.
constexpr uint32_t kMargin = 120;
constexpr const char* kSpacer = "<img src=\"pixel.gif\">";

// A null spec leaves the starting record unchanged, so callers can pass one without a test.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record, 0);
  return record;
}

RMBCString Decimal(long value) { return RMBCString(std::to_string(value)); }

int32_t HorizontalPixels(long length) {
  return static_cast<int32_t>(static_cast<float>(length) * (GetScreenDPI().width / 1440.0f));
}

int32_t VerticalPixels(long length) {
  return static_cast<int32_t>(static_cast<float>(length) * (GetScreenDPI().height / 1440.0f));
}

int32_t FontHeight(const stSpecRecord& record) { return record.grnd ? record.grnd->GetHeight() : record.gsiz; }

// Twips to points; a stored size of any value gives a point size.
int32_t Points(int32_t twips) { return static_cast<int32_t>(int64_t(twips) * 72 / 1440); }

// Maps a height to the seven sizes of the HTML FONT tag; 240 is 12 points and gives 3. The exact
// point size goes into the CSS rule.
int32_t SizeCode(int32_t height) {
  const int32_t points = Points(height);
  if (points <= 9) return 1;
  if (points <= 11) return 2;
  if (points <= 13) return 3;
  if (points <= 15) return 4;
  if (points <= 19) return 5;
  if (points <= 23) return 6;
  return 7;
}

// The record's link when it may be written; a refused link is plain text.
const RURL* SafeLink(const stSpecRecord& record) {
  // OpenRun and CloseRun both decide by this result whether a colour tag is written, so it must
  // depend on the record alone.
  return record.gurl && text::html::IsSafeLinkURL(record.gurl->GetURL()) ? record.gurl : nullptr;
}

// A CSS string or identifier: anything but letters, digits, blank, '-' and '_' as a
// hex escape, so a name can close neither the string, the rule nor the style element.
RMBCString EscapeCSS(const RMBCString& text, bool identifier) {
  std::string out;
  for (unsigned char c : text.GetStdString()) {
    if (std::isalnum(c) || c == '-' || c == '_' || (c == ' ' && !identifier)) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      // The blank ends the escape; without it a following hex digit would be read as part of the
      // code. A quote before "a" becomes "\22 a".
      snprintf(escape, sizeof escape, "\\%x ", c);
      out += escape;
    }
  }
  return RMBCString(std::move(out));
}

}  // namespace

namespace text::html {

// Collects the lower-cased characters up to the first ':' and compares them with the allowed
// schemes. "HTTP:" matches http, while "java script:" is collected as "javascript" and refused.
bool IsSafeLinkURL(const RMBCString& url) {
  std::string scheme;
  for (unsigned char c : url.GetStdString()) {
    if (c <= ' ') continue;  // browsers skip these inside a scheme
    if (c == ':') {
      static const char* const kAllowed[] = {"http", "https", "ftp", "mailto", "news", "file"};
      for (const char* allowed : kAllowed)
        if (scheme == allowed) return true;
      return false;
    }
    if (c == '/' || c == '?' || c == '#') return true;  // relative: no scheme
    scheme += static_cast<char>(std::tolower(c));
  }
  // The text ended without a colon, as in "page.htm" or an empty link, so it counts as relative.
  return true;
}

}  // namespace text::html

RHTMLWriter::RHTMLWriter(stTextImportExport* exporter, RFontList* fonts, RTextView* view, const char* imagePath,
                         const char* namePrefix, AlternativeFonts alternativeFonts)
    : RHTMLWriter(exporter, fonts, static_cast<int32_t>(view->GetReferenceSize().width), imagePath, namePrefix,
                  alternativeFonts) {}

RHTMLWriter::RHTMLWriter(stTextImportExport* exporter, RFontList* fonts, int32_t width, const char* imagePath,
                         const char* namePrefix, AlternativeFonts alternativeFonts)
    : m_Exporter(exporter),
      m_FontList(fonts),
      m_Width(width),
      m_ImagePath(imagePath),
      m_NamePrefix(namePrefix),
      m_AlternativeFonts(alternativeFonts) {}

void RHTMLWriter::Write(RMBCString* css, RMBCString* html, RArray<RHTMLBulletInfo>* bullets) {
  if (!css || !html) return;
  *html += "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0>\n";
  BuildGrid();
  // The rows are counted beforehand because the margin cells at both sides, written first, need
  // their ROWSPAN.
  int32_t rows = 0;
  m_Exporter->Reset();
  for (RefCountPtr<stSpec> spec; m_Exporter->NextParagraph(spec) >= 0;) ++rows;
  WriteGridRows(*html, rows);
  // The margin is always a boundary, so a single one means that no paragraph added another edge.
  if (m_Boundaries.Count() >= 2) {
    m_Exporter->Reset();
    // Style numbers start at 1 again here. m_BulletCounter is not reset, so image names go on
    // counting over several calls.
    m_Styles.Empty();
    for (RefCountPtr<stSpec> spec; m_Exporter->NextParagraph(spec) >= 0;) WriteParagraph(spec, *html, bullets);
  }
  *html += "<TR HEIGHT=" + Decimal(VerticalPixels(kMargin)) + "><TD>" + kSpacer + "</TD>\n</TR>\n";
  *html += "</TABLE>";
  WriteStyles(*css);
}

// Gathers the distinct left and right edges of the paragraphs. With a width of 7200, one paragraph
// indented 480 on the left and 720 on the right gives the boundaries 120, 480 and 6480.
void RHTMLWriter::BuildGrid() {
  m_Boundaries.Empty();
  m_Boundaries.InsertAtEnd(kMargin);
  m_Exporter->Reset();
  for (RefCountPtr<stSpec> spec; m_Exporter->NextParagraph(spec) >= 0;) {
    const stSpecRecord record = Resolved(spec);
    InsertBoundary(static_cast<uint32_t>(record.llbi));
    InsertBoundary(static_cast<uint32_t>(m_Width - record.lrbi));
  }
}

// Keeps the list ascending and free of duplicates, which the column widths and the index
// arithmetic rely on.
void RHTMLWriter::InsertBoundary(uint32_t boundary) {
  auto position = m_Boundaries.Start();
  for (; position != m_Boundaries.End(); ++position) {
    if (*position == boundary) return;
    if (*position > boundary) break;
  }
  m_Boundaries.InsertAt(position, boundary);
}

// An unknown boundary gives 0, the same as the first one. Callers pass left indents, which
// BuildGrid has inserted.
int32_t RHTMLWriter::BoundaryIndex(uint32_t boundary) const {
  for (int32_t index = 0; index < m_Boundaries.Count(); ++index)
    if (m_Boundaries[index] == boundary) return index;
  return 0;
}

// Distance from a boundary to the one `count` places further on, or to the full width when there
// are not that many. With 120, 480, 6480 and a width of 7200, (480, 1) gives 6000 and (480, 2)
// gives 6720. A count of 0 acts like 1.
int32_t RHTMLWriter::Span(uint32_t boundary, int32_t count) const {
  bool met = false;
  for (unsigned long b : m_Boundaries) {
    if (met) {
      if (count <= 1) return static_cast<int32_t>(b - boundary);
      --count;
    }
    if (b == boundary) met = true;
  }
  return m_Width - static_cast<int32_t>(boundary);
}

// A row of no height first fixes every column's width, then the top margin row follows. Boundaries
// 120, 480 and 6480 in a width of 7200 make four columns of 8, 24, 400 and 48 pixels at 96 DPI.
void RHTMLWriter::WriteGridRows(RMBCString& html, int32_t rows) {
  html += "<TR HEIGHT=0>";
  unsigned long previous = 0;
  for (unsigned long boundary : m_Boundaries) {
    html += "<TD WIDTH=" + Decimal(HorizontalPixels(static_cast<long>(boundary - previous))) + "></TD>\n";
    previous = boundary;
  }
  html += "<TD WIDTH=" + Decimal(HorizontalPixels(m_Width - static_cast<long>(previous))) + "></TD>\n</TR>\n";
  // The side margins reach over the paragraph rows and also the top and bottom margin rows.
  const RMBCString rowSpan = Decimal(rows + 2);
  html += "<TR HEIGHT=" + Decimal(VerticalPixels(kMargin)) + "><TD ROWSPAN=" + rowSpan + ">" + kSpacer + "</TD>\n";
  const int32_t columns = m_Boundaries.Count() + 1;
  html += "<TD";
  // The middle cell covers all columns but the outer two; COLSPAN is needed only when that is more
  // than one.
  if (columns > 3) html += " COLSPAN=" + Decimal(columns - 2);
  html += RMBCString(">") + kSpacer + "</TD>\n";
  html += "<TD ROWSPAN=" + rowSpan + ">" + kSpacer + "</TD>\n</TR>\n";
}

void RHTMLWriter::WriteParagraph(const RefCountPtr<stSpec>& paragraphSpec, RMBCString& html,
                                 RArray<RHTMLBulletInfo>* bullets) {
  m_Exporter->RewindParagraph();
  const stSpecRecord record = Resolved(paragraphSpec);
  html += "<TR>";
  // The cell also fills the columns left of an indented paragraph, so it is written for each such
  // indent without testing for a bullet.
  if (record.llbi > static_cast<int32_t>(kMargin)) WriteBulletCell(record, html, bullets);
  RegisterStyles(record);

  const uint32_t left = static_cast<uint32_t>(record.llbi);
  // Number of columns from the left indent to the last boundary. With 120, 480 and 6480, an indent
  // of 480 gives 1 and an indent of 120 gives 2, which then needs a COLSPAN.
  const int32_t after = m_Boundaries.Count() - 1 - BoundaryIndex(left);
  html += "<TD WIDTH=" + Decimal(HorizontalPixels(Span(left, after))) + " ALIGN=";
  html += record.paln == 0 ? "CENTER " : record.paln == 2 ? "RIGHT " : "LEFT ";
  if (record.lled != 0) {
    RHTMLStyle lineHeight;
    lineHeight.m_LineHeight = Points(record.lled);
    html += " ID=\"" + framework::EscapeHTML(StyleName(AddStyle(lineHeight))) + "\"";
  }
  if (after > 1) html += " COLSPAN=" + Decimal(after);
  html += ">";
  if (record.paln == 3) html += "<DIV ID=FULL>";
  WriteRuns(paragraphSpec, html);
  if (record.paln == 3) html += "</DIV>";
  html += "</TD>\n</TR>\n";
}

void RHTMLWriter::WriteBulletCell(const stSpecRecord& record, RMBCString& html, RArray<RHTMLBulletInfo>* bullets) {
  // The index is also the number of columns the cell covers, counted from the margin at index 0:
  // an indent of 480 behind a margin of 120 gives 1.
  const int32_t position = BoundaryIndex(static_cast<uint32_t>(record.llbi));
  RHTMLBulletInfo bullet;
  bullet.m_BulletCharacter = RCharacter(record.getBulletChar());
  bullet.m_BulletFont = record.getBulletFont();
  bullet.m_Color = FontColor(record);
  bullet.m_Area = RRect<long>(kMargin, 0, record.llbi, FontHeight(record));
  // The path "img/" and the prefix "t" give "img/tb0.gif" for the first bullet. The counter
  // advances even when the caller wants no bullet list, as the page still names the image.
  bullet.m_FileName = m_ImagePath + m_NamePrefix + "b" + Decimal(m_BulletCounter++) + ".gif";
  if (bullets) bullets->InsertAtEnd(bullet);
  html += "<TD WIDTH=" + Decimal(HorizontalPixels(Span(kMargin, position))) + " ALIGN=LEFT VALIGN=TOP";
  if (position > 1) html += " COLSPAN=" + Decimal(position);
  html += "><img src=\"" + framework::EscapeHTML(bullet.m_FileName) + "\"></TD>\n";
}

// Writes one group of tags per stretch of characters sharing a spec. `opened` is the spec whose
// tags are currently open; it starts as the paragraph's, although nothing has been written yet,
// which is why the first character is handled apart.
void RHTMLWriter::WriteRuns(const RefCountPtr<stSpec>& paragraphSpec, RMBCString& html) {
  RefCountPtr<stSpec> opened = paragraphSpec;
  bool linkOpen = false;
  bool first = true;
  char16_t code = 0;
  RefCountPtr<stSpec> spec;
  while (m_Exporter->NextChar(code, spec) != 0) {
    // Outlives the paragraph: an empty one later takes its font from the last character read.
    m_LastReadSpec = spec;
    if (!(spec == opened)) {
      const stSpecRecord record = Resolved(spec);
      RegisterStyles(record);
      // Closed with the old spec, since the end tags must match what that spec opened. This comes
      // before any anchor tag, because the run's tags are nested inside the anchor.
      if (!first) CloseRun(opened, html);
      if (const RURL* link = SafeLink(record); link && !linkOpen) {
        html += "<A HREF=\"" + framework::EscapeHTML(link->GetURL()) + "\">";
        linkOpen = true;
      } else if (!link && linkOpen) {
        html += "</A>";
        linkOpen = false;
      }
      OpenRun(spec, html);
      opened = spec;
    } else if (first) {
      if (const RURL* link = SafeLink(Resolved(paragraphSpec))) {
        html += "<A HREF=\"" + framework::EscapeHTML(link->GetURL()) + "\">";
        linkOpen = true;
      }
      OpenRun(spec, html);
    }
    first = false;
    WriteCharacter(code, html);
  }
  if (first) {
    // An empty paragraph: the run is closed with the spec it was opened with.
    opened = m_LastReadSpec ? m_LastReadSpec : paragraphSpec;
    RegisterStyles(Resolved(opened));
    OpenRun(opened, html);
    html += "&nbsp;<BR>";
  }
  CloseRun(opened, html);
  if (linkOpen) html += "</A>";
}

// Opens FONT, SPAN, then I, B and U for bits 1, 2 and 4, then a colour. A link gets no colour tag,
// which leaves it to the browser's link colour.
void RHTMLWriter::OpenRun(const RefCountPtr<stSpec>& spec, RMBCString& html) {
  const stSpecRecord record = Resolved(spec);
  RHTMLStyle font;
  font.m_Face = record.gfon;
  font.m_Size = Points(FontHeight(record));
  html += "<FONT SIZE=" + Decimal(SizeCode(FontHeight(record))) + " FACE=\"" + FontFamilies(font.m_Face, false) +
          "\"><SPAN ID=\"" + framework::EscapeHTML(StyleName(AddStyle(font))) + "\">";
  if (record.gfns & 1) html += "<I>";
  if (record.gfns & 2) html += "<B>";
  if (record.gfns & 4) html += "<U>";
  if (!SafeLink(record)) {
    const RSolidColor color = FontColor(record);
    RMBCString hex;
    hex.Format("%02x%02x%02x", color.GetRed(), color.GetGreen(), color.GetBlue());
    html += "<FONT COLOR=\"#" + hex + "\">";
  }
}

// Must mirror OpenRun's conditions in reverse order, or the tags would no longer nest.
void RHTMLWriter::CloseRun(const RefCountPtr<stSpec>& spec, RMBCString& html) {
  const stSpecRecord record = Resolved(spec);
  if (!SafeLink(record)) html += "</FONT>";
  if (record.gfns & 4) html += "</U>";
  if (record.gfns & 2) html += "</B>";
  if (record.gfns & 1) html += "</I>";
  html += "</SPAN></FONT>";
}

void RHTMLWriter::WriteCharacter(char16_t code, RMBCString& html) {
  switch (code) {
    // These codes leave no trace, not even in m_PreviousCharacter, so blanks on either side of one
    // still count as adjacent.
    case 8: case 12: case 15: case 17: case 18: case 19: case 20: case 21: case 22: case 27:
      return;
    case 9: case 10: case 11: case 23: case 24: case 25: case 28: case 29: case 30: case 31: case 32: case 0x8140:
      // Browsers merge adjacent blanks, so every second one is written as a no-break space: three
      // blanks give a blank, "&nbsp;" and a blank. The state carries over from run to run.
      if (m_PreviousCharacter == ' ') {
        html += "&nbsp;";
        m_PreviousCharacter = 0;
      } else {
        html += " ";
        m_PreviousCharacter = ' ';
      }
      return;
    case 160: html += "&nbsp;"; m_PreviousCharacter = 0; return;
    case 26: html += "-"; m_PreviousCharacter = '-'; return;
    case 0: return;  // would end the string where it is read as C text
    case '&': html += "&amp;"; break;
    case '<': html += "&lt;"; break;
    case '>': html += "&gt;"; break;
    default:
      // The engine's codes are Unicode; a reference keeps any of them whatever the page's charset.
      if (code < 128) html += RCharacter(static_cast<uint16_t>(code));
      else html += "&#" + Decimal(code) + ";";
  }
  m_PreviousCharacter = code;
}

// Enters the font style ahead of the line-height style, which settles their numbers; later
// AddStyle calls with the same values just find them.
void RHTMLWriter::RegisterStyles(const stSpecRecord& record) {
  RHTMLStyle font;
  font.m_Face = record.gfon;
  font.m_Size = Points(FontHeight(record));
  AddStyle(font);
  if (record.lled != 0) {
    RHTMLStyle lineHeight;
    lineHeight.m_LineHeight = Points(record.lled);
    AddStyle(lineHeight);
  }
}

// Comparison leaves m_Number out, so a freshly built style with number 0 matches a stored one.
// Numbers follow from the count, so entries must not be removed while a table is being written.
int32_t RHTMLWriter::AddStyle(const RHTMLStyle& style) {
  for (const RHTMLStyle& existing : m_Styles)
    if (existing == style) return existing.m_Number;
  RHTMLStyle added = style;
  added.m_Number = m_Styles.Count() + 1;
  m_Styles.InsertAtEnd(added);
  return added.m_Number;
}

// The leading letter keeps the name a valid CSS identifier when the prefix is empty or begins with
// a digit. Prefix "t" and number 3 give "at3".
RMBCString RHTMLWriter::StyleName(int32_t number) const { return "a" + m_NamePrefix + Decimal(number); }

// The result has no outer quotes; the caller writes them. For CSS the separator closes and reopens
// the quotes, so Arial with the alternative Helvetica becomes "Arial","Helvetica" in the rule,
// while the FACE attribute holds both names in one pair.
RMBCString RHTMLWriter::FontFamilies(const RMBCString& face, bool forCSS) const {
  auto escape = [forCSS](const RMBCString& name) {
    return forCSS ? EscapeCSS(name, false) : framework::EscapeHTML(name);
  };
  RMBCString families = escape(face);
  RArray<RMBCString> alternatives;
  if (m_AlternativeFonts && m_AlternativeFonts(face, alternatives))
    for (const RMBCString& alternative : alternatives) families += (forCSS ? "\",\"" : ", ") + escape(alternative);
  return families;
}

// Without a font list all text is black.
RSolidColor RHTMLWriter::FontColor(const stSpecRecord& record) const {
  return m_FontList ? m_FontList->GetFontColor(static_cast<int32_t>(record.gcol)) : RSolidColor(kBlack);
}

void RHTMLWriter::WriteStyles(RMBCString& css) {
  for (const RHTMLStyle& style : m_Styles) {
    css += "#" + EscapeCSS(StyleName(style.m_Number), true);
    // An empty face together with size 0 marks a line-height style; anything else is written as a
    // font rule.
    if (style.m_Face.IsEmpty() && style.m_Size == 0)
      css += " {LINE-HEIGHT:" + Decimal(style.m_LineHeight) + "pt; }\n";
    else
      css += " {FONT-SIZE:" + Decimal(style.m_Size) + "pt; FONT-FAMILY: \"" + FontFamilies(style.m_Face, true) + "\";}\n";
  }
}
