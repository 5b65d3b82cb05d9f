// Data exchange between a window's controls and its members (DoDataExchange).
// Saving (m_bSaveAndValidate TRUE) reads the controls; a text that is no number of
// the member's type, or a value that a DDV_ call refuses, shows the library's
// message (a warning box) and Fail() puts the focus back on the control (an edit
// gets its text selected) and throws CUserException, which UpdateData turns into
// FALSE. Loading writes the members into the controls.
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"

#ifndef AFXAPI
#define AFXAPI
#endif

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  // The control that DDV_ calls after it refer to; throws when the id is missing.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Back to the last prepared control, then CUserException.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
};

void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, int& value);
// UINT is DWORD here: one overload serves both.
void AFXAPI DDX_Text(CDataExchange* dx, int id, UINT& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, long& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, short& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, float& value);
void AFXAPI DDX_Text(CDataExchange* dx, int id, double& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value);
// `id` is the first radio button of its group; the value is the index of the
// checked one in the group, -1 for none.
void AFXAPI DDX_Radio(CDataExchange* dx, int id, int& value);
void AFXAPI DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Loading selects the first item that starts with the text (the exact one for
// CBStringExact); with none, a combo box with an edit shows the text.
void AFXAPI DDX_CBString(CDataExchange* dx, int id, CString& value);
void AFXAPI DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void AFXAPI DDX_LBIndex(CDataExchange* dx, int id, int& index);
void AFXAPI DDX_LBString(CDataExchange* dx, int id, CString& value);
// Subclasses the control to `control` the first time.
void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Range checks of the value just exchanged; they act only while saving.
void AFXAPI DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void AFXAPI DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void AFXAPI DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue);
void AFXAPI DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minValue, DWORD maxValue);
void AFXAPI DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minValue, BYTE maxValue);
void AFXAPI DDV_MinMaxShort(CDataExchange* dx, short value, short minValue, short maxValue);
void AFXAPI DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minValue, float maxValue);
void AFXAPI DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue);
// Saving refuses a longer text; loading limits the edit or combo box to `count`.
void AFXAPI DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
