// The state of one reformat pass: the column being filled (colRefData)
// and the paragraph being laid out (scParaRefData), with the operations
// that open and close a column, place lines and lay out a paragraph.
#pragma once

#include <cstdint>
#include <vector>

#include "CT/SCREGION.h"
#include "CT/SCTEXTLI.h"

class scColumn;
class scContUnit;
class scRedispList;

class colRefData {
 public:
  explicit colRefData(scRedispList* damage) : fDamage(damage) {}
  ~colRefData();
  scColumn* GetActive() const { return fActive; }
  scRedispList* Damage() const { return fDamage; }

  scColumn* fActive = nullptr;
  scRect fDamageRect;
  scPoint fPrevPosition{scLongMin, -2147483647};
  scRgn* fWorkRgn = nullptr;
  std::vector<scLineSnapshot> fSnapshot;
  scRedispList* fDamage;
};

// 0 when the host does not allow the column to be reformatted now.
int COLStartReformat(colRefData& ref, scColumn* column, scContUnit* firstPara);
void COLEndReformat(colRefData& ref, bool clearMarks);
// Fills the line's origin and measure; false when the line does not fit.
bool COLPlaceLine(colRefData& ref, scLineData& line, int32_t prevKind, bool firstInColumn, const stSpecRecord& spec,
                  int32_t leading);
// Vertical alignment and the damage of a column placed again without
// breaking (SCColumnUpdate of a column marked scREBREAK).
void COLRelayout(scColumn* column, scRedispList* damage);
void COLApplyVertJust(scColumn* column);
void COLRecordDamage(scRedispList* damage, scColumn* column, const scRect& rect, bool immediate);

struct scParaRefData {
  explicit scParaRefData(scRedispList* damage) : fCol(damage) {}
  colRefData fCol;
  scTextline* fLastLine = nullptr;  // last line of the paragraph just laid out
};

enum eRefEvent : int32_t { eNoReformat = 0, eNormalReformat = 1, eRestartReformat = 2, eOverflowGeometry = 3,
                           eOverflowContent = 4 };

// Lays one paragraph out (calls again while the paragraph moves to the
// next column): 1 laid out, 3 no room left in the chain.
int32_t PARAReformat(scParaRefData& ref, scContUnit* para, bool columnTop);

// The reformat driver: 0 nothing done, 1 laid out, 3 or 4 overflow; every
// failure becomes -11.
int32_t STRReformat(scColumn* column, scContUnit* para, uint32_t ticks, scRedispList* damage);

// Lines of a paragraph, whatever columns they are in.
void PARAReleaseLines(scContUnit* para, bool markColumns);
scTextline* PARALastLine(const scContUnit* para);
