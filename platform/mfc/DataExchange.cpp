/*
 * Moves values between the controls of a dialog and C++ variables, in one direction per pass.
 * CWnd::UpdateData builds a CDataExchange and hands it to DoDataExchange, whose overrides call the
 * DDX functions; these get their control through PrepareCtrl or PrepareEditCtrl, which also record
 * it as the last control used. A text that can't be converted brings up a message, and Fail then
 * throws, so the rest of the pass is skipped and UpdateData returns FALSE. Variables stored before
 * the refusal keep their new values.
 */
#include "mfc/DataExchange.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "library_strings.h"
#include "mfc/Exceptions.h"
#include "mfc/MessageBox.h"
#include "win/controls.h"

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
  // Thrown before the last control is recorded; UpdateData reports it to the user and returns
  // FALSE.
  if (control == nullptr) AfxThrowNotSupportedException();
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND control = PrepareCtrl(id);
  // Must follow PrepareCtrl, which resets the flag to FALSE.
  m_bEditLastControl = TRUE;
  return control;
}

// Never returns. The focus moves only while saving, when the user has something to correct.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
    ::SetFocus(m_hWndLastControl);
    // 0 and -1 select the whole text, so that typing replaces it.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

// The CUserException handler has to stand before that of its base CException, or it would never be
// reached.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
    return TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the refusal was shown already
  } catch (CException* e) {
    e->ReportError();
    e->Delete();
  }
  return FALSE;
}

// Nothing to exchange by default, so UpdateData succeeds on a window without an override.
void CWnd::DoDataExchange(CDataExchange*) {}

namespace {

// The wrapper from FromHandle may be a temporary one, so it is used at once and only the text is
// kept.
CString TextOf(HWND control) {
  CString text;
  CWnd::FromHandle(control)->GetWindowText(text);
  return text;
}

// The box comes first because Fail throws; the focus that Fail sets then stays on the control
// after the box has closed.
[[noreturn]] void Refuse(CDataExchange* dx, UINT messageId) {
  AfxMessageBox(zyl::mfc::LibraryString(messageId), MB_ICONEXCLAMATION, messageId);
  dx->Fail();
}

// The text without surrounding blanks and a leading '+', which from_chars refuses.
std::string NumberText(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  std::string number(static_cast<LPCSTR>(trimmed));
  // "+5" becomes "5", but "+-5" keeps its plus and is refused instead of being read as -5. A lone
  // "+" becomes empty, which the parsers refuse too.
  if (!number.empty() && number[0] == '+' && (number.size() == 1 || number[1] != '-')) number.erase(0, 1);
  return number;
}

// A whole number of type T; the message `messageId` when the text is none or out
// of T's range.
template <class T>
T ParseInteger(CDataExchange* dx, HWND control, UINT messageId) {
  const std::string number = NumberText(TextOf(control));
  // Parsed wide and narrowed only after the range check: for a BYTE, "300" parses well and is then
  // refused against 255, and for a UINT "-1" is refused against 0.
  long long value = 0;
  const char* end = number.data() + number.size();
  auto [stop, error] = std::from_chars(number.data(), end, value);
  // `stop != end` refuses trailing characters: "12a" parses as 12 but stops at the 'a'. Refuse
  // does not return, so the cast below sees only values that fit.
  if (number.empty() || error != std::errc() || stop != end || value < std::numeric_limits<T>::min() ||
      value > static_cast<long long>(std::numeric_limits<T>::max()))
    Refuse(dx, messageId);
  return static_cast<T>(value);
}

// As ParseInteger, through double: "1e39" is a finite double but beyond a float's range, so it is
// refused for float. from_chars reads a point whatever the locale, so "1,5" stops at the comma and
// is refused.
template <class T>
T ParseReal(CDataExchange* dx, HWND control) {
  const std::string number = NumberText(TextOf(control));
  double value = 0;
  const char* end = number.data() + number.size();
  auto [stop, error] = std::from_chars(number.data(), end, value);
  // from_chars accepts "inf" and "nan"; a NaN would also pass the range comparison, hence the
  // isfinite test.
  if (number.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
      std::fabs(value) > std::numeric_limits<T>::max())
    Refuse(dx, AFX_IDP_PARSE_REAL);
  return static_cast<T>(value);
}

void SetText(HWND control, LPCSTR text) {
  // Unchanged text is not set again, so the edit keeps its selection and undo.
  if (TextOf(control) != text) ::SetWindowTextA(control, text);
}

template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, UINT messageId) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // Assigned only when parsing returns, so a refused text leaves the variable as it was.
    value = ParseInteger<T>(dx, control, messageId);
  } else {
    SetText(control, std::to_string(value).c_str());
  }
}

template <class T>
void ExchangeReal(CDataExchange* dx, int id, T& value, int digits) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = ParseReal<T>(dx, control);
  } else {
    char text[64];
    // With the type's own count of reliable digits, 0.1f shows as 0.1 and not as 0.100000001.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    SetText(control, text);
  }
}

// Serves list and combo boxes alike, as their length and text messages take the same parameters.
// An invalid index makes the length negative and gives an empty string.
CString ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = ::SendMessageA(control, lengthMessage, index, 0);
  if (length < 0) return CString();
  // The length excludes the terminating null, which the control writes as well.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ::SendMessageA(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}

}  // namespace

void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) value = TextOf(control);
  else SetText(control, value);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeInteger(dx, id, value, AFX_IDP_PARSE_UINT); }
void AFXAPI DDX_Text(CDataExchange* dx, int id, long& value) {
  // Showing needs no narrowing, so the value is written out in full.
  if (!dx->m_bSaveAndValidate) {
    ExchangeInteger(dx, id, value, AFX_IDP_PARSE_INT);
    return;
  }
  // A long of the original system held 32 bits: larger texts are refused as there.
  int32_t narrow = 0;
  // A refusal throws here, before `value` is touched: 2147483648 is one too many.
  ExchangeInteger(dx, id, narrow, AFX_IDP_PARSE_INT);
  value = narrow;
}
void AFXAPI DDX_Text(CDataExchange* dx, int id, BYTE& value) { ExchangeInteger(dx, id, value, AFX_IDP_PARSE_BYTE); }
void AFXAPI DDX_Text(CDataExchange* dx, int id, short& value) { ExchangeInteger(dx, id, value, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeReal(dx, id, value, FLT_DIG); }
void AFXAPI DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeReal(dx, id, value, DBL_DIG); }

// 0 is unchecked, 1 checked and 2 indeterminate; another value is shown as unchecked.
void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageA(control, BM_SETCHECK, value >= 0 && value <= 2 ? value : 0, 0);
  }
}

// The value is the zero-based position of the checked button in the group that starts at `id`, or
// -1 when none is checked. With three buttons and the last one checked, saving gives 2; loading
// checks the button at the index and unchecks the others.
void AFXAPI DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  do {
    // Other controls inside the group are passed over without being counted.
    if (::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (dx->m_bSaveAndValidate) {
        if (::SendMessageA(control, BM_GETCHECK, 0, 0) != 0) value = index;
      } else {
        ::SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    // The next control with WS_GROUP starts another group. The test comes after the first step
    // because the first button normally carries that style itself.
    control = ::GetWindow(control, GW_HWNDNEXT);
  } while (control != nullptr && !(::GetWindowLongA(control, GWL_STYLE) & WS_GROUP));
}

// -1 stands for no selection in both directions.
void AFXAPI DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
  else ::SendMessageA(control, CB_SETCURSEL, index, 0);
}

namespace {

// The low two bits hold a number, not flags: the drop-down list is 3, so testing single bits would
// also match the simple (1) and drop-down (2) styles.
bool IsDropList(HWND combo) { return (::GetWindowLongA(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST; }

// A drop-down list has no edit field, so its text comes from the selected item. The other styles
// give the edit's text, which need not match an item.
void SaveComboText(HWND control, CString& value) {
  if (!IsDropList(control)) {
    value = TextOf(control);
    return;
  }
  const int index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
  value = index >= 0 ? ItemText(control, CB_GETLBTEXTLEN, CB_GETLBTEXT, index) : CString();
}

}  // namespace

// CB_SELECTSTRING searches the whole list for an item that begins with the text, ignoring case:
// "Rom" selects "Roma". Without a match, the text goes into the edit field if there is one; a
// drop-down list keeps its selection.
void AFXAPI DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    SaveComboText(control, value);
  } else if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value))) == CB_ERR &&
             !IsDropList(control)) {
    ::SetWindowTextA(control, value);
  }
}

// Differs from DDX_CBString in loading: the whole item must match, still ignoring case, so "Rom"
// does not select "Roma".
void AFXAPI DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    SaveComboText(control, value);
    return;
  }
  const LRESULT index = ::SendMessageA(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value)));
  if (index != CB_ERR) ::SendMessageA(control, CB_SETCURSEL, index, 0);
  else if (!IsDropList(control)) ::SetWindowTextA(control, value);
}

void AFXAPI DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
  else ::SendMessageA(control, LB_SETCURSEL, index, 0);
}

// Loading selects by beginning, as in DDX_CBString, but without a match the selection is cleared,
// so an old item is not taken for the value.
void AFXAPI DDX_LBString(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    const int index = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
    value = index >= 0 ? ItemText(control, LB_GETTEXTLEN, LB_GETTEXT, index) : CString();
  } else if (::SendMessageA(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value))) == LB_ERR) {
    ::SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

// Attaches the object on the first pass, in either direction; later passes find a handle and leave
// at once, without recording a last control.
void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd != nullptr) return;
  HWND hwnd = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(hwnd)) AfxThrowNotSupportedException();
}
