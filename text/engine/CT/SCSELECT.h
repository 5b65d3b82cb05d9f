// A selection: two ends in the text, the mark and the point, each a
// paragraph and offset with its cached layout (column, line, horizontal
// position). The movement codes, hit tests, highlight and the edits at the
// selection live beside it (SCSELMOV, SCSELHIT, SCSELEDT).
#pragma once

#include <cstdint>

#include "CT/SCOBJECT.h"
#include "CT/SCPARAGR.h"
#include "CT/SCRECORDS.h"

class scColumn;
class scContUnit;
class scTextline;
struct HostDrawContextRef;

// The host's highlight callback: a rectangle to invert (or, with the caret
// flag 1, the caret's place), with the draw context of its column.
typedef void (*scHiliteFunc)(const scRect& rect, HostDrawContextRef* context, int32_t caretFlag);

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
  bool LaidOut() const { return fPara && fCol && fTextline; }
  // Text order: by paragraph number, then offset.
  bool Before(const scTextMarker& other) const;
  bool SamePosition(const scTextMarker& other) const {
    return fPara == other.fPara && fOffset == other.fOffset;
  }
  void Place(scContUnit* para, int32_t offset, uint32_t endOfLine = 0);
  // Column, line, numbers and x from paragraph, offset and end-of-line flag;
  // with setDesired the desired x follows x. An end without paragraph is reset.
  void Locate(bool setDesired);
  // Moves an offset outside its paragraph into the neighbouring one; false
  // when there is none (the end then stays at the stream's edge).
  bool Normalize();
};

class scSelection : public scObject {
 public:
  explicit scSelection(scColumn* owner = nullptr) : fOwner(owner) {}

  bool operator==(const scSelection& other) const;
  void Order();  // mark before point
  scSelection Ordered() const;
  // The selection becomes [start, end) of the paragraph.
  void SelectRange(scContUnit* para, int32_t start, int32_t end);
  void SetCaret(scContUnit* para, int32_t offset) { SelectRange(para, offset, offset); }
  bool IsCaret() const { return fMark.fPara == fPoint.fPara && fMark.fOffset == fPoint.fOffset; }
  scContUnit* Stream() const;
  int32_t Distance() const;  // offsets apart within one paragraph, else 2147483647

  void Refresh(bool setDesired);
  // Lines are remade by every reformat: ends that were laid out look their
  // line up again before the cached layout is used.
  void Revalidate();
  // Moves both ends after an edit (caret keys with caretKey); answers the
  // point's success.
  bool Adjust(int32_t delta, bool caretKey);
  // What is highlighted: false when the mark is not laid out.
  bool EffectiveHighlight(scSelection& out) const;
  void SetFromLocations(const scTextLocation* mark, const scTextLocation* point, scContUnit* stream, int32_t flag);
  void SelectPara(scContUnit* stream, int32_t number);

  // Movement codes 0 to 27; other codes beep and change nothing.
  void Move(int32_t code);
  void Extend(int32_t code);

  void IterateRects(scHiliteFunc callback, HostDrawContextRef* context) const;
  // Draws what differs between old and this selection (the point moved).
  void RedrawChange(const scSelection& old, scHiliteFunc callback, HostDrawContextRef* context) const;

  void InsertKeys(int32_t count, scKeyRecord* keys, scRedispList* damage);
  void InsertField(int32_t fieldValue, const RefCountPtr<stSpec>& spec, scRedispList* damage);
  void Delete(scRedispList* damage, bool reformat);
  scContUnit* Copy() const;  // a new stream
  void Paste(const scContUnit* stream, const RefCountPtr<stSpec>& spec, scRedispList* damage);
  void SetCharSpec(const RefCountPtr<stSpec>& spec, scRedispList* damage);
  void ChangeCase(int32_t mode, int32_t flag, scRedispList* damage);
  void Transform(scWordFunc function, scRedispList* damage);
  RefCountPtr<stSpec> SpecAtStart() const;

  scColumn* fOwner;
  scTextMarker fMark;
  scTextMarker fPoint;
};

// A location of an end; the layout part is filled when the end is laid out.
void SCFillLocation(const scTextMarker& end, scTextLocation& location);

// Lines across the chain: the neighbour in the column, else the last (first)
// line of the nearest earlier (later) column that has lines.
scTextline* SELPrevLine(const scTextline* line);
scTextline* SELNextLine(const scTextline* line);
// The line that holds a position; none when the paragraph is not laid out.
scTextline* SELLineOf(const scContUnit* para, int32_t offset, uint32_t endOfLine);
int32_t SELLineNumber(const scTextline* line);  // 0-based, in its column
// A line's last position takes the end-of-line flag unless the paragraph ends there.
uint32_t SELEndOfLineFlag(const scTextline* line);
// The nearest position to a point among the column's lines; false without lines.
bool SELHitTest(scColumn* column, const scPoint& point, scTextMarker& end, double* distance = nullptr);
// A new stream of the paragraphs an import/export object hands out (none
// when it holds none); a paragraph without spec takes the one before it, the
// first the fallback.
class stTextImportExport;
scContUnit* SELStreamFromImport(stTextImportExport& source, const RefCountPtr<stSpec>& fallback);
// Key codes from host characters, and the plain-text form of engine codes.
uint16_t SELKeyToChar(uint16_t code);
uint16_t SELCharToDisplay(uint16_t code);
