// Helpers shared by the common controls' window procedures.
#pragma once

#include <string>

#include "win/codepage.h"
#include "win/commctrl.h"
#include "win/gdi.h"
#include "win/resource.h"
#include "win/system.h"
#include "win/window.h"

namespace win::commctrl {

// Per-window state of a control, kept in a window property from WM_NCCREATE to
// WM_NCDESTROY.
inline constexpr char kStateProp[] = "zyl.commctrl.state";

template <class T>
T* StateOf(HWND hwnd) {
  return static_cast<T*>(GetPropA(hwnd, kStateProp));
}

// The usual life of a control's state: made on WM_NCCREATE, freed on WM_NCDESTROY.
// Returns the state, or nullptr when the message came before or after it.
template <class T>
T* TrackState(HWND hwnd, UINT message) {
  if (message == WM_NCCREATE) {
    T* state = new T();
    state->hwnd = hwnd;
    SetPropA(hwnd, kStateProp, state);
    return state;
  }
  T* state = StateOf<T>(hwnd);
  if (message == WM_NCDESTROY && state) {
    RemovePropA(hwnd, kStateProp);
    delete state;
    return nullptr;
  }
  return state;
}

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Fills the header and sends WM_NOTIFY to the parent; 0 without a parent.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header);
// WM_COMMAND to the parent with the control's id and `code`.
void SendCommand(HWND control, UINT code);

// The font a control draws with: the one it was given, else the GUI font.
HFONT FontOrDefault(HFONT font);
int LineHeight(HDC dc);

// Copies `text` into a caller's buffer of `size` characters, NUL-terminated and
// cut to fit. Returns the characters copied.
int CopyOut(const std::string& text, LPSTR buffer, int size);
// The text a caller passed, empty for null or LPSTR_TEXTCALLBACK.
std::string TextIn(LPCSTR text);

void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// One registration per class, run once as the library loads.
void RegisterProgressClass();
void RegisterTrackbarClass();
void RegisterUpDownClass();
void RegisterTabClass();
void RegisterTreeViewClass();
void RegisterListViewClass();
void RegisterMonthCalendarClass();
void RegisterToolTipClass();
void RegisterRichEditClasses();
void RegisterAnimateClass();

}  // namespace win::commctrl
