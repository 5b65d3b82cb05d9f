/*
 * Stores text together with one character format index and one paragraph format index per
 * character, so text_, charIndex_ and paraIndex_ must always have the same length. The indices
 * point into two tables of distinct formats, which Intern fills. Edits go through ReplaceRuns,
 * which changes the three arrays together and then makes each touched paragraph uniform again. The
 * text ends in a '\r' that no edit removes, and the paragraph walks rely on it.
 */
#include <algorithm>
#include <cstring>

#include "richedit_internal.h"

namespace win::commctrl::richedit {

// Copies only the attributes whose mask bit is set, so a partial change leaves the rest of f
// alone. A height of zero or less is ignored even when CFM_SIZE is set.
void Apply(const CHARFORMATA& c, CharFormat& f) {
  if (c.dwMask & CFM_BOLD) f.bold = c.dwEffects & CFE_BOLD;
  if (c.dwMask & CFM_ITALIC) f.italic = c.dwEffects & CFE_ITALIC;
  if (c.dwMask & CFM_UNDERLINE) f.underline = c.dwEffects & CFE_UNDERLINE;
  if (c.dwMask & CFM_STRIKEOUT) f.strike = c.dwEffects & CFE_STRIKEOUT;
  if (c.dwMask & CFM_PROTECTED) f.protect = c.dwEffects & CFE_PROTECTED;
  if (c.dwMask & CFM_COLOR) {
    f.autoColor = c.dwEffects & CFE_AUTOCOLOR;
    f.color = c.crTextColor;
  }
  if ((c.dwMask & CFM_SIZE) && c.yHeight > 0) f.height = c.yHeight;
  if (c.dwMask & CFM_OFFSET) f.offset = c.yOffset;
  if (c.dwMask & CFM_CHARSET) f.charSet = c.bCharSet;
  if (c.dwMask & CFM_FACE) {
    // The name may fill the whole array without a terminator, so the length is bounded by the
    // array size.
    f.face.assign(c.szFaceName, strnlen(c.szFaceName, sizeof c.szFaceName));
    f.pitchAndFamily = c.bPitchAndFamily;
  }
}

void ToCharFormatA(const CharFormat& f, CHARFORMATA& out) {
  out.dwMask = CFM_ALL;
  out.dwEffects = (f.bold ? CFE_BOLD : 0) | (f.italic ? CFE_ITALIC : 0) | (f.underline ? CFE_UNDERLINE : 0) |
                  (f.strike ? CFE_STRIKEOUT : 0) | (f.protect ? CFE_PROTECTED : 0) | (f.autoColor ? CFE_AUTOCOLOR : 0);
  out.yHeight = f.height;
  out.yOffset = f.offset;
  out.crTextColor = f.color;
  out.bCharSet = f.charSet;
  out.bPitchAndFamily = f.pitchAndFamily;
  std::memset(out.szFaceName, 0, sizeof out.szFaceName);
  // Copies at most one byte less than the array holds, so the zeroed last byte still terminates a
  // long name: 40 characters are cut to 31.
  std::memcpy(out.szFaceName, f.face.data(), std::min(f.face.size(), sizeof out.szFaceName - 1));
}

// An empty document is one paragraph mark using entry 0 of both tables. Clamp needs this one
// character to have a valid position to return.
Document::Document() {
  text_ = "\r";
  charFormats_.push_back({});
  paraFormats_.push_back({});
  charIndex_.push_back(0);
  paraIndex_.push_back(0);
}

// Gives the index of an existing character: -1 becomes 0, and anything past the end becomes the
// final mark.
size_t Document::Clamp(long pos) const {
  return static_cast<size_t>(std::clamp<long>(pos, 0, static_cast<long>(text_.size()) - 1));
}

// Returns the index of an equal format if there is one, so equal indices mean equal formats and
// Runs can compare numbers alone. The table is compacted at 0xFFF0 entries because indices are 16
// bits wide.
uint16_t Document::Intern(const CharFormat& f) {
  auto at = std::find(charFormats_.begin(), charFormats_.end(), f);
  if (at != charFormats_.end()) return static_cast<uint16_t>(at - charFormats_.begin());
  if (charFormats_.size() >= 0xFFF0) {
    // Keep only the formats still in use, then add the new one.
    std::vector<CharFormat> used;
    for (auto& index : charIndex_) {
      auto u = std::find(used.begin(), used.end(), charFormats_[index]);
      // push_back may move the elements, so u is taken again from the new end.
      if (u == used.end()) used.push_back(charFormats_[index]), u = used.end() - 1;
      index = static_cast<uint16_t>(u - used.begin());
    }
    // Swapped in only after the loop, which still looks up old indices in the old table.
    charFormats_ = std::move(used);
  }
  charFormats_.push_back(f);
  return static_cast<uint16_t>(charFormats_.size() - 1);
}

uint16_t Document::Intern(const ParaFormat& f) {
  auto at = std::find(paraFormats_.begin(), paraFormats_.end(), f);
  if (at != paraFormats_.end()) return static_cast<uint16_t>(at - paraFormats_.begin());
  if (paraFormats_.size() >= 0xFFF0) {
    std::vector<ParaFormat> used;
    for (auto& index : paraIndex_) {
      auto u = std::find(used.begin(), used.end(), paraFormats_[index]);
      if (u == used.end()) used.push_back(paraFormats_[index]), u = used.end() - 1;
      index = static_cast<uint16_t>(u - used.begin());
    }
    paraFormats_ = std::move(used);
  }
  paraFormats_.push_back(f);
  return static_cast<uint16_t>(paraFormats_.size() - 1);
}

// A mark belongs to the paragraph it ends: in "ab\rcd\r", position 2 gives 0 and position 3 gives
// 3.
long Document::ParagraphStart(long pos) const {
  size_t p = Clamp(pos);
  while (p > 0 && text_[p - 1] != '\r') --p;
  return static_cast<long>(p);
}

long Document::ParagraphEnd(long pos) const {
  size_t p = Clamp(pos);
  while (text_[p] != '\r') ++p;  // the final mark stops the walk
  return static_cast<long>(p);
}

void Document::Replace(long start, long end, const std::string& text, const CharFormat& format) {
  Run run;
  run.format = format;
  // Read before the old text is erased, so the new text takes the format of the paragraph it
  // starts in.
  run.para = ParaAt(ParagraphStart(start));
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Skips the '\r' of a "\r\n" pair, and the '\n' then becomes the mark: "a\r\nb\nc" is stored
    // as "a\rb\rc".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    run.text += c == '\n' ? '\r' : c;
  }
  ReplaceRuns(start, end, {run});
}

void Document::ReplaceRuns(long start, long end, const std::vector<Run>& runs) {
  // The end stops at Length(), which keeps the final mark out of the erased range. An end before
  // the start erases nothing, making this a plain insertion.
  size_t s = Clamp(start), e = std::max(s, static_cast<size_t>(std::clamp<long>(end, 0, Length())));
  text_.erase(s, e - s);
  charIndex_.erase(charIndex_.begin() + static_cast<long>(s), charIndex_.begin() + static_cast<long>(e));
  paraIndex_.erase(paraIndex_.begin() + static_cast<long>(s), paraIndex_.begin() + static_cast<long>(e));
  std::string text;
  std::vector<uint16_t> chars, paras;
  for (const Run& run : runs) {
    uint16_t c = Intern(run.format), p = Intern(run.para);
    for (char ch : run.text) {
      if (ch == '\0') continue;
      text += ch;
      chars.push_back(c);
      paras.push_back(p);
    }
  }
  text_.insert(s, text);
  charIndex_.insert(charIndex_.begin() + static_cast<long>(s), chars.begin(), chars.end());
  paraIndex_.insert(paraIndex_.begin() + static_cast<long>(s), paras.begin(), paras.end());
  // A paragraph has one format: the one its first character brought, up to its
  // mark. Text inserted at the end of a paragraph gives that paragraph its own.
  size_t from = static_cast<size_t>(ParagraphStart(static_cast<long>(s)));
  size_t to = static_cast<size_t>(ParagraphEnd(static_cast<long>(s + text.size())));
  // Inserting "X\rY" with paragraph format 1 into "ab\r" of format 0, after the 'a', gives
  // "aX\rYb\r" with indices 0 1 1 1 0 0. The loop turns them into 0 0 0 1 1 1: the first paragraph
  // follows 'a', the second follows 'Y'.
  uint16_t current = paraIndex_[from];
  for (size_t i = from; i <= to; ++i) {
    paraIndex_[i] = current;
    if (text_[i] == '\r' && i + 1 <= to) current = paraIndex_[i + 1];
  }
}

std::vector<Run> Document::Runs(long start, long end) const {
  std::vector<Run> runs;
  size_t s = Clamp(start), e = static_cast<size_t>(std::clamp<long>(end, static_cast<long>(s), Length()));
  for (size_t i = s; i < e; ++i) {
    // The empty test comes first, so index i - 1 is not read at the start of the range. A run also
    // ends after each mark, so it holds at most one, as its last character.
    bool startNew = runs.empty() || charIndex_[i] != charIndex_[i - 1] || paraIndex_[i] != paraIndex_[i - 1] ||
                    (i > s && text_[i - 1] == '\r');
    if (startNew) runs.push_back({"", charFormats_[charIndex_[i]], paraFormats_[paraIndex_[i]]});
    runs.back().text += text_[i];
  }
  return runs;
}

void Document::SetCharFormat(long start, long end, const CHARFORMATA& change) {
  // The limit is one past Length(), so the final mark can be formatted too. An empty range changes
  // nothing.
  size_t s = Clamp(start), e = static_cast<size_t>(std::clamp<long>(end, static_cast<long>(s), Length() + 1));
  for (size_t i = s; i < e; ++i) {
    // Works on a copy, since other characters may share the table entry.
    CharFormat f = charFormats_[charIndex_[i]];
    Apply(change, f);
    charIndex_[i] = Intern(f);
  }
}

void Document::SetParaFormat(long start, long end, const PARAFORMAT& change) {
  size_t s = static_cast<size_t>(ParagraphStart(start));
  // Steps back one from a non-empty range's end, so a selection ending just after a mark leaves
  // the next paragraph alone. In "ab\rcd\r", 0 to 3 changes only the first paragraph and 0 to 4
  // changes both.
  size_t e = static_cast<size_t>(ParagraphEnd(std::max(start, end - (end > start ? 1 : 0))));
  for (size_t i = s; i <= e; ++i) {
    ParaFormat f = paraFormats_[paraIndex_[i]];
    if (change.dwMask & PFM_ALIGNMENT) f.alignment = change.wAlignment;
    if (change.dwMask & PFM_NUMBERING) f.numbering = change.wNumbering;
    if (change.dwMask & PFM_STARTINDENT) f.startIndent = change.dxStartIndent;
    // Relative to each paragraph's own indent: adding 100 to indents of 200 and 500 gives 300 and
    // 600.
    if (change.dwMask & PFM_OFFSETINDENT) f.startIndent += change.dxStartIndent;
    if (change.dwMask & PFM_RIGHTINDENT) f.rightIndent = change.dxRightIndent;
    if (change.dwMask & PFM_OFFSET) f.offset = change.dxOffset;
    if (change.dwMask & PFM_TABSTOPS) {
      int count = std::clamp<int>(change.cTabCount, 0, MAX_TAB_STOPS);
      f.tabs.assign(change.rgxTabs, change.rgxTabs + count);
    }
    paraIndex_[i] = Intern(f);
  }
}

// Reports the first character's values and clears the mask bit of each attribute that differs
// later in the range. An empty range is widened to one character, so a caret reports the character
// after it.
void Document::GetCharFormat(long start, long end, CHARFORMATA& out) const {
  size_t s = Clamp(start), e = static_cast<size_t>(std::clamp<long>(end, static_cast<long>(s) + 1, Length() + 1));
  const CharFormat& first = charFormats_[charIndex_[s]];
  ToCharFormatA(first, out);
  for (size_t i = s + 1; i < e; ++i) {
    const CharFormat& f = charFormats_[charIndex_[i]];
    if (f.bold != first.bold) out.dwMask &= ~CFM_BOLD;
    if (f.italic != first.italic) out.dwMask &= ~CFM_ITALIC;
    if (f.underline != first.underline) out.dwMask &= ~CFM_UNDERLINE;
    if (f.strike != first.strike) out.dwMask &= ~CFM_STRIKEOUT;
    if (f.protect != first.protect) out.dwMask &= ~CFM_PROTECTED;
    if (f.autoColor != first.autoColor || f.color != first.color) out.dwMask &= ~CFM_COLOR;
    if (f.height != first.height) out.dwMask &= ~CFM_SIZE;
    if (f.offset != first.offset) out.dwMask &= ~CFM_OFFSET;
    if (f.charSet != first.charSet) out.dwMask &= ~CFM_CHARSET;
    if (f.face != first.face) out.dwMask &= ~CFM_FACE;
  }
}

void Document::GetParaFormat(long start, long end, PARAFORMAT& out) const {
  const ParaFormat& f = ParaAt(ParagraphStart(start));
  out.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
  out.wNumbering = f.numbering;
  out.dxStartIndent = f.startIndent;
  out.dxRightIndent = f.rightIndent;
  out.dxOffset = f.offset;
  out.wAlignment = f.alignment;
  out.cTabCount = static_cast<SHORT>(std::min<size_t>(f.tabs.size(), MAX_TAB_STOPS));
  std::copy(f.tabs.begin(), f.tabs.begin() + out.cTabCount, out.rgxTabs);
  // One look per paragraph is enough, because its characters share one format. The test against
  // Length() ends the loop after the final mark, where ParagraphEnd would keep returning the same
  // position.
  for (long p = ParagraphEnd(start) + 1; p < end && p <= Length(); p = ParagraphEnd(p) + 1) {
    const ParaFormat& g = ParaAt(p);
    if (g.alignment != f.alignment) out.dwMask &= ~PFM_ALIGNMENT;
    if (g.startIndent != f.startIndent) out.dwMask &= ~PFM_STARTINDENT;
    if (g.rightIndent != f.rightIndent) out.dwMask &= ~PFM_RIGHTINDENT;
    if (g.offset != f.offset) out.dwMask &= ~PFM_OFFSET;
    if (g.tabs != f.tabs) out.dwMask &= ~PFM_TABSTOPS;
    if (g.numbering != f.numbering) out.dwMask &= ~PFM_NUMBERING;
  }
}

}  // namespace win::commctrl::richedit
