// What the calibration wizard reads off the printed test page, and how it turns it into
// values: the maps of the fold letters, the checks of the letter fields, and the
// placing of the wizard's animation in its control.
#pragma once

#include <cstdint>

#include "RRect.h"
#include "mfc/CMap.h"
#include "mfc/CString.h"

// A fold letter's shift in steps: a to h give -7 to 0, i to p give 0 to 7. The
// horizontal map has the keys "a" to "p", the vertical map "aa" to "pp". A lookup
// lower-cases its key first.
class RCalibrationMap {
 public:
  explicit RCalibrationMap(int repeat);
  // False, and `value` untouched, for a key the map does not hold.
  bool Lookup(const char* key, int& value) const;

 private:
  CMap<CString, LPCSTR, int, int> m_Values;
};

// The two maps, built once.
const RCalibrationMap& RHorizontalCalibrationMap();
const RCalibrationMap& RVerticalCalibrationMap();

// A reading that fails its check: the message's string id and the two values that
// fill it (6631 with 0; 6632 with 'a' and 'p'; 6633 with "aa" and "pp").
struct RCalibrationRefusal {
  uint32_t stringId = 0;  // 0: accepted
  CString Message() const;
};

// The horizontal letter: lower-cased, at most one character, one of a to p.
RCalibrationRefusal CheckHorizontalLetter(CString& letter);
// The vertical letters: lower-cased, at most two characters, each a to p, and a pair
// the map holds (two different letters have no value and are refused too).
RCalibrationRefusal CheckVerticalLetters(CString& letters);

// The fold shifts as the size passed for compensation: (vertical, horizontal) as
// (width, height); a reading without a value counts 0.
RSize<long> CalibrationFolds(const char* horizontal, const char* vertical);

// The clip rectangle scaled by the smaller of the control's two ratios to it, kept in
// its proportions inside the control and put at the control's top-left corner.
RRect<long> FitClipToControl(const RRect<long>& control, const RRect<long>& clip);
