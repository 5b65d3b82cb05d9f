// Helpers shared by the controls' window procedures and the dialog code.
#pragma once

#include <string>

#include "win/controls.h"
#include "win/gdi.h"
#include "win/window.h"

namespace win::controls {

// Per-window state of a control, kept in a window property from WM_NCCREATE to
// WM_NCDESTROY.
inline constexpr char kStateProp[] = "zyl.controls.state";

template <class T>
T* StateOf(HWND hwnd) {
  return static_cast<T*>(GetPropA(hwnd, kStateProp));
}

template <class T>
T* AttachState(HWND hwnd) {
  T* state = new T();
  SetPropA(hwnd, kStateProp, state);
  return state;
}

template <class T>
void DetachState(HWND hwnd) {
  delete static_cast<T*>(RemovePropA(hwnd, kStateProp));
}

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// WM_COMMAND to the parent with the control's id and `code`.
void NotifyParent(HWND control, UINT code);

// The brush of the parent's WM_CTLCOLOR* answer, with the default colours set on
// `dc` when the parent gives none.
HBRUSH ControlColorBrush(HWND control, HDC dc, UINT ctlColorMessage);

// The text of a window as Windows-1252.
std::string WindowText(HWND hwnd);

// The font a control draws with: the one given by WM_SETFONT, else the GUI font.
HFONT FontOrDefault(HFONT font);

// The mnemonic character of a text ('&' before it), lower-cased; 0 when none.
char Mnemonic(const std::string& text);

// Draws the classic raised or sunken 3-D frame of the system colours.
void DrawRaisedFrame(HDC dc, RECT rect, bool pushed);
void DrawSunkenFrame(HDC dc, RECT rect);

// Height of a line of text of the font, in pixels.
int LineHeight(HFONT font);

// Text as the user sees it: `text` with the '&' marks removed ("&&" gives "&").
std::string WithoutPrefix(const std::string& text);

// Registration of the classes, called once as the library loads.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterDialogClass();
void RegisterMenuClass();
void RegisterMdiClientClass();

}  // namespace win::controls

namespace win::controls {

// Draws the border that WS_BORDER or WS_EX_CLIENTEDGE reserved around the client
// area (the window manager reserves it but does not draw it).
void PaintClientBorder(HWND hwnd);
// Paints a window's frame: border, edges and caption (window_frame.cpp).
void PaintWindowFrame(HWND hwnd, bool active);

}  // namespace win::controls

namespace win::controls {

// Notification a combo box's list sends to its combo when a click ends on an item.
inline constexpr UINT kComboListChoice = 0x7F01;

}  // namespace win::controls

namespace win::controls {

// The combo box a list box of LBS_COMBOBOX works for (a window property, since a
// dropped list is a pop-up and not the combo's child).
inline constexpr char kComboOfListProp[] = "zyl.controls.combo";

inline HWND ComboOfList(HWND list) { return static_cast<HWND>(GetPropA(list, kComboOfListProp)); }

}  // namespace win::controls
