#include "CT/SCSELECT.h"

#include "CT/SCPARAGR.h"

namespace {
const char kPath[] = "CT\\SCSELEC2";
}

void scTextMarker::Reset() {
  *this = scTextMarker();
  fColCount = fParaCount = fLineCount = fOffset = -1;
  fHLoc = fSelMaxX = -2147483647;
}

bool scTextMarker::Before(const scTextMarker& other) const {
  return fParaCount < other.fParaCount || (fParaCount == other.fParaCount && fOffset < other.fOffset);
}

bool scSelection::operator==(const scSelection& other) const {
  auto same = [](const scTextMarker& a, const scTextMarker& b) {
    return a.fPara == b.fPara && a.fParaCount == b.fParaCount && a.fOffset == b.fOffset && a.fEndOfLine == b.fEndOfLine;
  };
  return same(fMark, other.fMark) && same(fPoint, other.fPoint);
}

void scSelection::Order() {
  if (fPoint.Before(fMark)) {
    scTextMarker swap = fMark;
    fMark = fPoint;
    fPoint = swap;
  }
}

void scSelection::SelectRange(scContUnit* para, int32_t start, int32_t end) {
  scAssert(start >= 0 && start <= para->GetContentSize(), "start >= 0 && start <= p->GetContentSize()", kPath, 610);
  scAssert(end >= start && end <= para->GetContentSize(), "end >= start && end <= p->GetContentSize()", kPath, 611);
  fMark = scTextMarker();
  fMark.fPara = para;
  fMark.fParaCount = para->GetCount();
  fMark.fOffset = start;
  fMark.fColCount = fMark.fLineCount = -1;
  fMark.fHLoc = fMark.fSelMaxX = scLongMin;
  fPoint = fMark;
  fPoint.fOffset = end;
}

void SCFillLocation(const scTextMarker& end, scTextLocation& location) {
  location = scTextLocation();
  if (!end.fPara) return;
  scContUnit* para = end.fPara;
  location.stream = para->FirstPara();
  location.paraNumber = para->GetCount();
  location.offset = end.fOffset;
  location.endOfLine = end.fEndOfLine;
  scCharQuery query = para->CharacterQuery(end.fOffset);
  location.charCode = query.code;
  location.charValue = query.value;
  location.charKind = query.kind;
  location.charWidth = query.width;
  location.charSpec = query.spec;
  location.paraSpec = para->GetSpec();
  location.x = location.desiredX = scLongMin;
  location.lineBaseline = location.lineValue1 = location.lineValue2 = scLongMin;
  location.nextSpaceWidth = query.nextSpaceWidth;
}
