/*
 * Turns calibration letters into numeric shifts and fits a clip rectangle into a control. The two
 * Check functions normalise what was typed and return a refusal, whose stringId is 0 when the text
 * is accepted. CalibrationFolds then looks the letters up in the two maps without checking again,
 * so they should have passed first.
 */
#include "RCalibrationReadings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "RAlert.h"
#include "RResourceManager.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kTooShortMessage = kStrTooShortMessage;
constexpr uint32_t kLetterRangeMessage = kStrLetterRangeMessage;
constexpr uint32_t kLettersRangeMessage = kStrLettersRangeMessage;
// 'a' gives -7 and 'p' gives 7; the middle pair 'h' and 'i' both give 0.
constexpr int kShifts[16] = {-7, -6, -5, -4, -3, -2, -1, 0, 0, 1, 2, 3, 4, 5, 6, 7};

std::string Lowered(const char* text) {
  std::string key = text != nullptr ? text : "";
  // tolower is undefined for negative values other than EOF, which a plain char above 127 can be.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// The system's float-to-whole rounding.
long Round(double x) { return x >= 0 ? static_cast<long>(x + 0.5001) : static_cast<long>(x - 0.4999); }

}  // namespace

RCalibrationMap::RCalibrationMap(int repeat) : m_Values(10) {
  // Repeat 1 makes the keys "a" to "p", repeat 2 "aa" to "pp"; mixed pairs have no entry.
  for (int i = 0; i < 16; ++i) m_Values.SetAt(std::string(static_cast<size_t>(repeat), char('a' + i)).c_str(), kShifts[i]);
}

bool RCalibrationMap::Lookup(const char* key, int& value) const {
  return m_Values.Lookup(Lowered(key).c_str(), value) != FALSE;
}

const RCalibrationMap& RHorizontalCalibrationMap() {
  static const RCalibrationMap map(1);
  return map;
}

const RCalibrationMap& RVerticalCalibrationMap() {
  static const RCalibrationMap map(2);
  return map;
}

CString RCalibrationRefusal::Message() const {
  const CString format = RResourceManager::GetResourceManager().GetResourceString(stringId).GetBuffer();
  char text[256] = {};
  // The arguments have to match the conversions in the resource strings: characters for one range,
  // strings for the other.
  switch (stringId) {
    case kTooShortMessage:
      std::snprintf(text, sizeof text, format.GetString(), 0);
      break;
    case kLetterRangeMessage:
      std::snprintf(text, sizeof text, format.GetString(), 'a', 'p');
      break;
    case kLettersRangeMessage:
      std::snprintf(text, sizeof text, format.GetString(), "aa", "pp");
      break;
    default:
      break;
  }
  return text;
}

RCalibrationRefusal CheckHorizontalLetter(CString& letter) {
  const std::string text = Lowered(letter.GetString()).substr(0, 1);
  letter = text.c_str();
  if (text.empty()) return {kTooShortMessage};
  if (text[0] < 'a' || text[0] > 'p') return {kLetterRangeMessage};
  return {};
}

RCalibrationRefusal CheckVerticalLetters(CString& letters) {
  const std::string text = Lowered(letters.GetString()).substr(0, 2);
  letters = text.c_str();
  if (text.empty()) return {kTooShortMessage};
  const char* low = "aa";
  const char* high = "pp";
  for (size_t i = 0; i < 2; ++i) {
    // A single letter is compared as if its partner were missing: below "aa".
    const char c = i < text.size() ? text[i] : '\0';
    if (c < low[i] || c > high[i]) return {kLettersRangeMessage};
  }
  int value = 0;
  // "ab" is within range letter by letter but is no key, so it is refused here.
  if (!RVerticalCalibrationMap().Lookup(text.c_str(), value)) return {kLettersRangeMessage};
  return {};
}

RSize<long> CalibrationFolds(const char* horizontal, const char* vertical) {
  int h = 0, v = 0;
  RHorizontalCalibrationMap().Lookup(horizontal, h);
  RVerticalCalibrationMap().Lookup(vertical, v);
  // The pair is swapped: the vertical letters give the width. "c" with "jj" gives a size of (1,
  // -5).
  return RSize<long>(v, h);
}

RRect<long> FitClipToControl(const RRect<long>& control, const RRect<long>& clip) {
  const double clipWidth = double(clip.right - clip.left), clipHeight = double(clip.bottom - clip.top);
  const double controlWidth = double(control.right - control.left), controlHeight = double(control.bottom - control.top);
  // An empty or inverted clip can't be scaled and gets the whole control.
  if (clipWidth <= 0 || clipHeight <= 0) return control;
  // The smaller ratio fits both ways: a 400 by 100 clip at the origin in a 200 by 100 control
  // takes min(1, 0.5) = 0.5 and becomes 200 by 50.
  const double factor = std::min(controlHeight / clipHeight, controlWidth / clipWidth);
  long width = Round(clip.right * factor) - Round(clip.left * factor);
  long height = Round(clip.bottom * factor) - Round(clip.top * factor);
  // Kept inside the control in the clip's proportions.
  width = std::min(width, long(controlWidth));
  height = std::min(height, long(controlHeight));
  return RRect<long>(control.left, control.top, control.left + width, control.top + height);
}
