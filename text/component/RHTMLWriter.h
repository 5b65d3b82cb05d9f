// The HTML of a text block: one table whose column grid follows the paragraphs'
// indents, a row per paragraph with font, style, colour and link markup around runs,
// the CSS rules the markup names, and the bullet images the caller is to draw.
//
// Every attribute value and every character of text is escaped; links whose scheme
// is not a plain web, mail, news or file one (javascript:, vbscript:, data: ...) are
// written as unlinked text.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RCharacter.h"
#include "RMBCString.h"
#include "RRect.h"
#include "RSolidColor.h"
#include "TextEngine.h"

class RFont;
class RFontList;
class RTextView;

class RHTMLStyle {
 public:
  virtual ~RHTMLStyle() = default;
  bool operator==(const RHTMLStyle& other) const {
    return m_Face == other.m_Face && m_Size == other.m_Size && m_LineHeight == other.m_LineHeight;
  }

  RMBCString m_Face;         // "" for a line-height style
  int32_t m_Size = 0;        // points; 0 for a line-height style
  int32_t m_LineHeight = 0;  // points; 0 for a font style
  int32_t m_Number = 0;      // 1-based, in order of first use
};

class RHTMLBulletInfo {
 public:
  virtual ~RHTMLBulletInfo() = default;

  RCharacter m_BulletCharacter;
  RFont* m_BulletFont = nullptr;  // not owned
  RSolidColor m_Color;
  RRect<long> m_Area;
  RMBCString m_FileName;
};

class RHTMLWriter {
 public:
  // Fills `alternatives` with further font families for `face`; false when it has none.
  using AlternativeFonts = bool (*)(const RMBCString& face, RArray<RMBCString>& alternatives);

  // The exporter, font list and view stay the caller's.
  RHTMLWriter(stTextImportExport* exporter, RFontList* fonts, RTextView* view, const char* imagePath,
              const char* namePrefix, AlternativeFonts alternativeFonts);
  // The same for a block `width` local units wide.
  RHTMLWriter(stTextImportExport* exporter, RFontList* fonts, int32_t width, const char* imagePath,
              const char* namePrefix, AlternativeFonts alternativeFonts);
  virtual ~RHTMLWriter() = default;

  // Appends the table to `html`, the style rules to `css` and one entry per bullet cell
  // to `bullets`; nothing happens when `css` or `html` is null.
  void Write(RMBCString* css, RMBCString* html, RArray<RHTMLBulletInfo>* bullets);

 private:
  void BuildGrid();
  void WriteGridRows(RMBCString& html, int32_t rows);
  void WriteParagraph(const RefCountPtr<stSpec>& paragraphSpec, RMBCString& html, RArray<RHTMLBulletInfo>* bullets);
  void WriteBulletCell(const stSpecRecord& record, RMBCString& html, RArray<RHTMLBulletInfo>* bullets);
  void WriteRuns(const RefCountPtr<stSpec>& paragraphSpec, RMBCString& html);
  void OpenRun(const RefCountPtr<stSpec>& spec, RMBCString& html);
  void CloseRun(const RefCountPtr<stSpec>& spec, RMBCString& html);
  void WriteCharacter(char16_t code, RMBCString& html);
  void WriteStyles(RMBCString& css);

  void InsertBoundary(uint32_t boundary);
  int32_t BoundaryIndex(uint32_t boundary) const;
  int32_t Span(uint32_t boundary, int32_t count) const;
  void RegisterStyles(const stSpecRecord& record);
  int32_t AddStyle(const RHTMLStyle& style);
  RMBCString StyleName(int32_t number) const;
  RMBCString FontFamilies(const RMBCString& face, bool forCSS) const;
  RSolidColor FontColor(const stSpecRecord& record) const;

  stTextImportExport* m_Exporter;
  RFontList* m_FontList;
  int32_t m_Width;
  RArray<RHTMLStyle> m_Styles{64};
  RMBCString m_ImagePath;
  RMBCString m_NamePrefix;
  AlternativeFonts m_AlternativeFonts;
  RArray<unsigned long> m_Boundaries{64};
  int32_t m_BulletCounter = 0;
  char16_t m_PreviousCharacter = 0;
  RefCountPtr<stSpec> m_LastReadSpec;
};

namespace text::html {
// Whether a link may be written: no scheme (a relative link), or http, https, ftp,
// mailto, news or file. Blanks and controls that browsers skip in a scheme do not hide one.
bool IsSafeLinkURL(const RMBCString& url);
}  // namespace text::html
