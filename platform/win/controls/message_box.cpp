// MessageBoxA: a modal dialog of the classic look with an icon, the text and the
// buttons of the MB_ type, made on the dialog machinery so that it takes the same
// keyboard (Enter, Esc, Tab, mnemonics) and the same modal seam.
#include <algorithm>
#include <vector>

#include "dialog_internal.h"
#include "win/codepage.h"
#include "win/detail/modal.h"
#include "win/system/debug.h"

namespace win::controls {

namespace {

// Lays out and runs a modal message dialog. MessageBoxA puts the caller's strings and type in a
// spec and creates the dialog from a template; WM_INITDIALOG hands that spec to Layout, which
// measures the text, creates the child controls and sizes the frame. The spec pointer is used only
// while WM_INITDIALOG is handled, so the type is also kept in a window property for WM_COMMAND.
// That message ends the dialog with the chosen button's id, and MessageBoxA returns what
// RunModalLoop yields.
struct MessageBoxSpec {
  LPCSTR text;
  LPCSTR caption;
  UINT type;
};

struct ButtonSpec {
  int id;
  const char* label;
};

// The order here is the left-to-right order on screen and the index that the MB_DEFBUTTON bits
// select. Unknown types fall back to a lone OK, so the list is never empty, which Layout needs for
// its size() - 1.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  std::vector<ButtonSpec> out;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: out = {{IDOK, "OK"}, {IDCANCEL, "Annulla"}}; break;
    case MB_ABORTRETRYIGNORE: out = {{IDABORT, "&Interrompi"}, {IDRETRY, "&Riprova"}, {IDIGNORE, "&Ignora"}}; break;
    case MB_YESNOCANCEL: out = {{IDYES, "&S\xEC"}, {IDNO, "&No"}, {IDCANCEL, "Annulla"}}; break;
    case MB_YESNO: out = {{IDYES, "&S\xEC"}, {IDNO, "&No"}}; break;
    case MB_RETRYCANCEL: out = {{IDRETRY, "&Riprova"}, {IDCANCEL, "Annulla"}}; break;
    default: out = {{IDOK, "OK"}}; break;
  }
  if (type & MB_HELP) out.push_back({IDHELP, "?"});
  return out;
}

// Null means no icon; Layout then reserves no column for it and creates no icon control.
LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 420;
// Control id of the text; the icon takes one less, so neither meets a button id.
constexpr int kIconTextId = 0xFFFF;

// Example with an icon, a text of 100 x 13 and two buttons: the text starts at 11 + 32 + 11 = 54,
// the button row is 2 * 81 - 6 = 156 wide, the client width is max(165, 178) = 178, the buttons
// start at y = 58 and the client height is 92.
void Layout(HWND box, const MessageBoxSpec& spec) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
  std::vector<ButtonSpec> buttons = ButtonsOf(spec.type);
  LPCSTR iconName = IconOf(spec.type);

  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(font));
  RECT textRect{0, 0, kMaxTextWidth, 0};
  // DT_CALCRECT only measures, wrapping at kMaxTextWidth. Font and flags must match what the label
  // paints with, or its lines would break elsewhere and be cut off.
  DrawTextA(dc, spec.text, -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Empty text can measure as zero; the label still gets a size of at least 1 x 1.
  int textWidth = std::max<int>(textRect.right, 1), textHeight = std::max<int>(textRect.bottom, 1);

  int textLeft = kMargin + (iconName ? kIconSize + kMargin : 0);
  int contentHeight = std::max(textHeight, iconName ? kIconSize : 0);
  int rowWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int clientWidth = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
  int buttonsTop = kMargin + contentHeight + kMargin + 4;
  int clientHeight = buttonsTop + kButtonHeight + kMargin;

  HINSTANCE instance = nullptr;
  if (iconName) {
    HWND icon = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin, kIconSize,
                                kIconSize, box, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIconTextId - 1)),
                                instance, nullptr);
    SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, iconName)), 0);
  }
  int textTop = kMargin + (contentHeight - textHeight) / 2;
  HWND label = CreateWindowExA(0, "Static", spec.text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textLeft,
                               textTop, textWidth, textHeight, box,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIconTextId)), instance, nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  // MB_DEFBUTTON2 is 0x100, so the shift gives index 1. An index past the row falls on the last
  // button: MB_DEFBUTTON3 with MB_YESNO gives min(2, 1) = 1, the No button.
  size_t defaultIndex = std::min<size_t>((spec.type & MB_DEFMASK) >> 8, buttons.size() - 1);
  int x = (clientWidth - rowWidth) / 2;
  HWND focus = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // WS_GROUP on the first button alone makes the whole row one group for the arrow keys.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND b = CreateWindowExA(0, "Button", buttons[i].label, style, x, buttonsTop, kButtonWidth, kButtonHeight,
                             box, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(buttons[i].id)), instance, nullptr);
    SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (i == defaultIndex) focus = b;
    x += kButtonWidth + kButtonGap;
  }
  SendMessageA(box, DM_SETDEFID, buttons[defaultIndex].id, 0);

  RECT frame{0, 0, clientWidth, clientHeight};
  // Turns the client size into a window size. The left and top edges become negative, so the size
  // is taken from differences.
  AdjustWindowRectEx(&frame, StyleOf(box), FALSE, static_cast<DWORD>(GetWindowLongA(box, GWL_EXSTYLE)));
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND owner = GetWindow(box, GW_OWNER);
  // A hidden or minimized owner has no useful place on screen, so the box is then centred on the
  // screen.
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  SetWindowPos(box, nullptr, around.left + (around.right - around.left - width) / 2,
               around.top + (around.bottom - around.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (focus) FocusDialogControl(box, focus);
}

bool HasButton(UINT type, int id) {
  for (const ButtonSpec& b : ButtonsOf(type))
    if (b.id == id) return true;
  return false;
}

constexpr char kSpecProp[] = "zyl.msgbox.type";

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      const auto* spec = reinterpret_cast<const MessageBoxSpec*>(lParam);
      // One is added because MB_OK without flags is 0, which would be stored as a null handle and
      // look like a missing property.
      SetPropA(box, kSpecProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(spec->type) + 1));
      Layout(box, *spec);
      return FALSE;  // the layout placed the focus on the default button
    }
    case WM_COMMAND: {
      UINT type = static_cast<UINT>(reinterpret_cast<UINT_PTR>(GetPropA(box, kSpecProp)) - 1);
      int id = LOWORD(wParam);
      // Esc and the close box answer IDCANCEL where there is a Cancel button, and
      // IDOK for a lone OK button; otherwise they do nothing.
      if (id == IDCANCEL && !HasButton(type, IDCANCEL)) {
        // Only the button bits are compared, so an OK box with icon or help flags still answers
        // IDOK.
        if ((type & MB_TYPEMASK) != MB_OK) return TRUE;
        id = IDOK;
      }
      // Must come before the HasButton test: with MB_HELP the list contains IDHELP, and the box
      // would close instead of staying open.
      if (id == IDHELP) {
        HWND owner = GetWindow(box, GW_OWNER);
        if (owner) SendMessageA(owner, WM_HELP, 0, 0);
        return TRUE;
      }
      if (HasButton(type, id)) EndDialog(box, id);
      return TRUE;
    }
    case WM_NCDESTROY: RemovePropA(box, kSpecProp); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

}  // namespace win::controls

using namespace win::controls;

// Returns the id of the button that ended the box, or 0 when the dialog could not be created.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = "Errore";
  zyl::win::resource::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) t.ex_style |= WS_EX_TOPMOST;
  // A provisional size; Layout replaces it once the text has been measured.
  t.cx = 100;
  t.cy = 40;
  t.title = win::Utf16FromAnsi(caption);
  t.font = zyl::win::resource::DialogFont{8, FW_NORMAL, 0, 0, u"MS Sans Serif"};
  // A child window is replaced by its top-level window, which then owns the box and is what Layout
  // centres on.
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  MessageBoxSpec spec{text, caption, type};
  HWND box = CreateDialogFromTemplate(nullptr, t, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&spec), true,
                                      nullptr);
  if (!box) return 0;
  // MessageBeep takes the same MB_ICON values; a box without an icon stays silent.
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
    case MB_ICONQUESTION:
    case MB_ICONEXCLAMATION:
    case MB_ICONASTERISK: MessageBeep(type & MB_ICONMASK); break;
    default: break;
  }
  win::detail::ModalRequest request;
  request.kind = win::detail::ModalKind::MessageBox;
  request.window = box;
  request.owner = owner;
  request.caption = caption;
  request.text = text;
  request.type = type;
  return static_cast<int>(RunModalLoop(box, owner, request));
}
