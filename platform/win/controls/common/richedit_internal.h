// The rich edit control's document: Windows-1252 text with a character format
// and a paragraph format for every character, kept as indexes into tables of
// distinct formats. The text always ends with a final paragraph mark '\r' that
// is not counted as part of the text; paragraph marks inside are '\r' too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/commctrl.h"
#include "win/gdi.h"

namespace win::commctrl::richedit {

struct CharFormat {
  bool bold = false, italic = false, underline = false, strike = false, protect = false;
  bool autoColor = true;
  COLORREF color = 0;
  LONG height = 200;  // twips
  LONG offset = 0;    // twips, positive raises
  BYTE charSet = ANSI_CHARSET;
  BYTE pitchAndFamily = 0;
  std::string face = "Arial";
  bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
  WORD alignment = PFA_LEFT;
  WORD numbering = 0;
  LONG startIndent = 0, rightIndent = 0, offset = 0;  // twips
  std::vector<LONG> tabs;
  bool operator==(const ParaFormat&) const = default;
};

// A piece of text read from RTF: text with one character format; paragraph
// marks in it take `para`.
struct Run {
  std::string text;
  CharFormat format;
  ParaFormat para;
};

// Reads RTF into runs; false when the input is not RTF (no "{\rtf" start).
// Damaged groups and unknown words are skipped; nesting is bounded.
bool ReadRtf(const std::string& rtf, std::vector<Run>& runs);
// Writes runs as RTF with font and colour tables; the final paragraph carries
// no \par.
std::string WriteRtf(const std::vector<Run>& runs);

class Document {
 public:
  Document();
  // Characters of the text, without the final mark.
  long Length() const { return static_cast<long>(text_.size()) - 1; }
  const std::string& Text() const { return text_; }  // with the final mark
  const CharFormat& CharAt(long pos) const { return charFormats_[charIndex_[Clamp(pos)]]; }
  const ParaFormat& ParaAt(long pos) const { return paraFormats_[paraIndex_[Clamp(pos)]]; }

  // Replaces [start, end) by `text` in `format` ('\n' and "\r\n" become '\r').
  // The new paragraph marks take the paragraph format at `start`.
  void Replace(long start, long end, const std::string& text, const CharFormat& format);
  // Replaces [start, end) by runs with their formats.
  void ReplaceRuns(long start, long end, const std::vector<Run>& runs);
  // The runs of [start, end), split where the format changes and at paragraph ends.
  std::vector<Run> Runs(long start, long end) const;

  void SetCharFormat(long start, long end, const CHARFORMATA& change);
  void SetParaFormat(long start, long end, const PARAFORMAT& change);
  // Format of [start, end): the mask keeps only the attributes that do not vary.
  void GetCharFormat(long start, long end, CHARFORMATA& out) const;
  void GetParaFormat(long start, long end, PARAFORMAT& out) const;
  // Start of the paragraph holding pos, and the position of its mark.
  long ParagraphStart(long pos) const;
  long ParagraphEnd(long pos) const;

 private:
  size_t Clamp(long pos) const;
  uint16_t Intern(const CharFormat& f);
  uint16_t Intern(const ParaFormat& f);
  std::string text_;
  std::vector<uint16_t> charIndex_, paraIndex_;
  std::vector<CharFormat> charFormats_;
  std::vector<ParaFormat> paraFormats_;
};

// Applies the masked parts of `change` to `format`.
void Apply(const CHARFORMATA& change, CharFormat& format);
void ToCharFormatA(const CharFormat& format, CHARFORMATA& out);

}  // namespace win::commctrl::richedit
