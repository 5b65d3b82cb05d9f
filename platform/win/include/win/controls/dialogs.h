// Message boxes, dialogs from templates and dialog navigation.
#pragma once

#include "win/base.h"
#include "win/constants.h"
#include "win/window.h"

// Shows a modal box with the text, the caption ("Errore" when NULL) and the
// buttons of `type`; returns the id of the button chosen (IDOK, IDCANCEL, ...), or 0
// when the box cannot be made. The owner is disabled while the box is open. With the
// headless display the answer comes from win/detail/modal.h.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
#define MessageBox MessageBoxA

// Dialog messages and values.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DWL_MSGRESULT DWLP_MSGRESULT
#define DWL_DLGPROC DWLP_DLGPROC
#define DWL_USER DWLP_USER
#define DLGWINDOWEXTRA 30
#define WC_DIALOG MAKEINTATOM(0x8002)

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The fixed head of a DIALOG template in memory (2-byte packing), as resources
// store it; the variable fields follow it.
#pragma pack(push, 2)
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE;
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE;
#pragma pack(pop)
typedef DLGTEMPLATE* LPDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef LPDLGTEMPLATEA LPDLGTEMPLATE;
typedef LPCDLGTEMPLATEA LPCDLGTEMPLATE;

// Dialogs from DIALOG or DIALOGEX templates. The modal forms return the value given
// to EndDialog, or -1 when the template is missing or malformed or the dialog cannot
// be made. A dialog procedure returns TRUE for a message it handled; the value of a
// handled message goes in DWLP_MSGRESULT. In-memory templates (the Indirect forms)
// are trusted to be well formed, as their callers build or load them; they are read
// no further than 64 KiB.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM initParam);
#define DialogBoxA(instance, templateName, owner, proc) \
  DialogBoxParamA(instance, templateName, owner, proc, 0)
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM initParam);
#define DialogBoxIndirectA(instance, dialogTemplate, owner, proc) \
  DialogBoxIndirectParamA(instance, dialogTemplate, owner, proc, 0)
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM initParam);
#define CreateDialogA(instance, templateName, owner, proc) \
  CreateDialogParamA(instance, templateName, owner, proc, 0)
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM initParam);
#define CreateDialogIndirectA(instance, dialogTemplate, owner, proc) \
  CreateDialogIndirectParamA(instance, dialogTemplate, owner, proc, 0)
// Ends a modal dialog (its loop returns `result` once the call returns to it) or, for a
// modeless one, only hides it.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
#define DialogBox DialogBoxA
#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirect DialogBoxIndirectA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define CreateDialog CreateDialogA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirect CreateDialogIndirectA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define DefDlgProc DefDlgProcA

// Dialog units: x units are quarters of the font's average character width, y units
// eighths of its height. Without a dialog, the system font's units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// Keyboard navigation of a dialog: handles Tab, arrows, Enter, Esc and mnemonics
// for `msg` when it belongs to the dialog, and returns TRUE when it did (the message
// is then consumed).
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
#define IsDialogMessage IsDialogMessageA
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Controls of a dialog by id.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// `translated` (may be NULL) tells whether the text was a number in range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
