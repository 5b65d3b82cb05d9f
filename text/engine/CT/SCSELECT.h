// A selection: two ends in the text, the mark and the point. The layout
// parts of an end (column, line, horizontal position) are filled in by the
// selection operations of the layout side; the text parts live here.
#pragma once

#include <cstdint>

#include "CT/SCOBJECT.h"
#include "CT/SCRECORDS.h"

class scColumn;
class scContUnit;
class scTextline;

struct scTextMarker {
  scColumn* fCol = nullptr;
  scContUnit* fPara = nullptr;
  scTextline* fTextline = nullptr;
  int32_t fColCount = 0;
  int32_t fParaCount = 0;
  int32_t fLineCount = 0;
  int32_t fOffset = 0;
  int32_t fHLoc = 0;
  int32_t fSelMaxX = 0;
  uint32_t fEndOfLine = 0;

  void Reset();
  bool Placed() const { return fPara != nullptr; }
  // Text order: by paragraph number, then offset.
  bool Before(const scTextMarker& other) const;
};

class scSelection : public scObject {
 public:
  explicit scSelection(scColumn* owner = nullptr) : fOwner(owner) {}

  bool operator==(const scSelection& other) const;
  void Order();  // mark before point
  // The selection becomes [start, end) of the paragraph.
  void SelectRange(scContUnit* para, int32_t start, int32_t end);
  void SetCaret(scContUnit* para, int32_t offset) { SelectRange(para, offset, offset); }
  bool IsCaret() const { return fMark.fPara == fPoint.fPara && fMark.fOffset == fPoint.fOffset; }

  scColumn* fOwner;
  scTextMarker fMark;
  scTextMarker fPoint;
};

// The text part of a location; the layout part (x, baseline, line values)
// is "not laid out".
void SCFillLocation(const scTextMarker& end, scTextLocation& location);
