// Composed lines: which characters of which paragraph a line shows, where
// its baseline lies, how far its ink reaches; the line record that
// placement and breaking fill; glyph runs for the host's drawing.
#pragma once

#include <cstdint>

#include "CT/SCGEOMET.h"
#include "CT/SCSTCACH.h"
#include "CT/SCTBOBJ.h"
#include "CT/SCTEXTCH.h"
#include "SPECMGR/SPECMGR.h"

class scColumn;
class scContUnit;
struct HostDrawContextRef;

// One baseline-to-baseline step; its leading is the sum of the parts.
struct scSpacing {
  int32_t upper = 0;
  int32_t lower = 0;
  int32_t extra = 0;
  int32_t Leading() const { return upper + lower + extra; }
  bool operator==(const scSpacing&) const = default;
};
// The step of a spec's line spacing (size + lled, or lled when absolute).
scSpacing scLineSpacingOf(const stSpecRecord& record);

// The paragraph's drop capital, fixed on its first line.
struct scDropCap {
  bool active = false;  // lines are still indented to its text edge
  bool present = false;
  scColumn* column = nullptr;
  scRect box;
  int32_t textEdge = 0;
  int32_t lowerEdge = 0;
  int32_t width = 0;
  int32_t size = 0;
  int32_t depth = 0;
  uint16_t ch = 0;
  RefCountPtr<stSpec> spec;
};

// The line placement record; placement fills origin and measure, the
// breaker the rest.
struct scLineData {
  scPoint origin{0, -2147483647};
  int32_t measure = 0;
  int32_t prevWidth = 0;
  int32_t startIndex = 0;
  int32_t count = 0;
  int32_t width = 0;
  uint32_t alignFlags = 1;
  int32_t letterSpace = 0;
  int32_t kind = 4;
  bool endsWithHyphen = false;
  scRect inkExtents;
  RefCountPtr<stSpec> leadSpec;
  scSpacing startSpacing;
  scSpacing lineSpacing;
  uint32_t columnShape = 0;
  bool growsAlongLine = false;  // the column's width follows the text
  int16_t lineIndex = 0;
  scColumn* column = nullptr;
};

// Line marks beside the common ones: the last-line mark is 1 in bits 17-22,
// bits 23-28 the alignment kept for a flex column (63 for none).
enum : uint32_t { scLASTLINE = 0x20000, scLINEALIGNSHIFT = 23, scLINEALIGNMASK = 0x1F800000 };
// A line carried into another column with the lines before it, its place
// there still to be set.
enum : uint32_t { scUNPLACED = scMARK4 };

class scTextline : public scTBObj {
  scDECLARE_CLASS()

 public:
  // Linked after prev in the column, or as its first line.
  scTextline(scContUnit* para, scColumn* column, scTextline* prev);
  ~scTextline() override;

  scTextline* GetNext() const { return static_cast<scTextline*>(Next()); }
  scTextline* GetPrev() const { return static_cast<scTextline*>(Prev()); }
  // Unlinks from the column and the paragraph; extents go into damage.
  void Remove(scRect& damage);
  // Stores a composed line; answers whether anything changed.
  bool Set(int16_t lineIndex, int32_t kind, const scLineData& data);

  // Ink extents shifted by the vertical offset (drop capital included when asked).
  scRect QueryExtents(bool withDropCap = true) const;
  int32_t Baseline() const;
  bool IsLastLine() const { return Marked(scLASTLINE); }
  bool MoreText() const;
  uint32_t AlignCode() const { return (fMarks & scLINEALIGNMASK) >> scLINEALIGNSHIFT; }
  // The step from this line (the last of its paragraph) to the next
  // paragraph's first line; leading 0 when there is no next paragraph.
  scSpacing ParaStep(int32_t& leading) const;
  // Selection band across the flow.
  int32_t HighlightTop() const;
  int32_t HighlightBottom() const;
  // x of an offset, and the offset nearest to a point with its squared distance.
  int32_t LocateOffset(int32_t offset, bool atEnd = false) const;
  int32_t OffsetAt(const scPoint& p, double& distance) const;
  // After a flex column's final size: aligns the line again.
  void Realign(int32_t size);
  void Draw(HostDrawContextRef* context) const;

  scContUnit* fPara = nullptr;
  int32_t fStartOffset = 0;
  int32_t fEndOffset = 0;
  scColumn* fColumn = nullptr;
  scPoint fOrigin;
  scRect fInkExtents;
  int32_t fVJOffset = 0;
  int32_t fMeasure = 0;
  int32_t fTop = 0;
  int32_t fBottom = 0;
  RefCountPtr<stSpec> fLeadSpec;
  int32_t fLeading = 0;
  int16_t fLineCount = 0;
  int32_t fLetterSpace = 0;
  bool fHyphenated = false;
  scDropCap fDropCap;  // on a paragraph's first line
};

// The fields the damage comparison looks at.
struct scLineSnapshot {
  scContUnit* para;
  scPoint origin;
  int32_t start, end, vjOffset, measure, top, bottom, letterSpace;
  stSpec* leadSpec;
  int16_t lineCount;
  scRect ink;
  bool lastLine;
  scColumn* column;
  bool Same(const scTextline& line) const;
};
scLineSnapshot scSnapshotOf(const scTextline& line);

// A run of glyphs for the host.
struct scGlyphEntry {
  uint16_t glyph = 0;
  int32_t dx = 0;
  int32_t dy = 0;
};
struct scGlyphRun {
  static constexpr int32_t kMaxGlyphs = 200;
  scGlyphEntry glyphs[kMaxGlyphs];
  int32_t count = 0;
  scPoint origin;
  const scFontRender* render = nullptr;
  RefCountPtr<stSpec> spec;
  int32_t runAlign = 4;
  int32_t fontIndex = 0;
  int32_t size = 0;
  int32_t setWidth = 0;
  scFlowDir flow;
};

// Measures the escapements of the records [from, to) in the specs of their runs.
class scSpecRun;
void scMeasureChars(const scCharArray& chars, const scSpecRun& run, int32_t from, int32_t to);
// The leader placement of a tab from a to b with leaders w wide: the space
// before the first leader, the leader count and the space after. false when
// the gap stays one empty advance.
bool scLeaderLayout(int32_t a, int32_t b, int32_t w, int32_t& before, int32_t& leaders, int32_t& after);
