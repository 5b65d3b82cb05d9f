/*
 * Checks values taken from a dialog and refuses those outside their limits with a message that
 * names the limits. A DDV call belongs right after the DDX call of the same control, because Fail
 * and DDV_MaxChars act on the last control recorded in the exchange object. Range checks do
 * nothing while values are being loaded; DDV_MaxChars then passes its limit on to the control.
 */
#include <cfloat>
#include <cstdio>
#include <string>

#include "library_strings.h"
#include "mfc/DataExchange.h"
#include "mfc/MessageBox.h"
#include "win/codepage.h"
#include "win/controls.h"

namespace {

[[noreturn]] void RefuseRange(CDataExchange* dx, UINT messageId, LPCSTR minText, LPCSTR maxText) {
  AfxMessageBox(zyl::mfc::LibraryString(messageId, minText, maxText), MB_ICONEXCLAMATION, messageId);
  dx->Fail();
}

// Both limits are allowed values: with 1 to 10, 10 passes and 11 is refused.
template <class T>
void CheckInteger(CDataExchange* dx, T value, T minValue, T maxValue) {
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  const CString minText = std::to_string(minValue).c_str();
  const CString maxText = std::to_string(maxValue).c_str();
  RefuseRange(dx, AFX_IDP_PARSE_INT_RANGE, minText, maxText);
}

void CheckReal(CDataExchange* dx, double value, double minValue, double maxValue, int digits) {
  // A NaN fails both comparisons and is therefore refused.
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  char minText[64];
  char maxText[64];
  std::snprintf(minText, sizeof minText, "%.*g", digits, minValue);
  std::snprintf(maxText, sizeof maxText, "%.*g", digits, maxValue);
  RefuseRange(dx, AFX_IDP_PARSE_REAL_RANGE, minText, maxText);
}

}  // namespace

void AFXAPI DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  CheckInteger(dx, value, minValue, maxValue);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
  CheckInteger(dx, value, minValue, maxValue);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue) {
  CheckInteger(dx, value, minValue, maxValue);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minValue, DWORD maxValue) {
  CheckInteger(dx, value, minValue, maxValue);
}
void AFXAPI DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minValue, BYTE maxValue) {
  // BYTE and short widen to int without loss, so they share the int check.
  CheckInteger<int>(dx, value, minValue, maxValue);
}
void AFXAPI DDV_MinMaxShort(CDataExchange* dx, short value, short minValue, short maxValue) {
  CheckInteger<int>(dx, value, minValue, maxValue);
}
// Float limits widen to double exactly; FLT_DIG keeps the extra digits out of the message.
void AFXAPI DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minValue, float maxValue) {
  CheckReal(dx, value, minValue, maxValue, FLT_DIG);
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue) {
  CheckReal(dx, value, minValue, maxValue, DBL_DIG);
}

// Saving checks the length; loading limits what can be typed, so that a too long text is mostly
// stopped at the keyboard.
void AFXAPI DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() <= count) return;
    const CString countText = std::to_string(count).c_str();
    AfxMessageBox(zyl::mfc::LibraryString(AFX_IDP_PARSE_STRING_SIZE, countText), MB_ICONEXCLAMATION,
                  AFX_IDP_PARSE_STRING_SIZE);
    dx->Fail();
  }
  HWND control = dx->m_hWndLastControl;
  // Null when no DDX call came before this one.
  if (control == nullptr) return;
  char className[16] = {};
  ::GetClassNameA(control, className, sizeof className);
  // A combo box takes its own limit message for the edit inside it. The comparison ignores case,
  // as window class names do.
  const UINT limit = lstrcmpiA(className, "ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT;
  ::SendMessageA(control, limit, static_cast<WPARAM>(count), 0);
}
