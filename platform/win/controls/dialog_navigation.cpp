// Keyboard navigation of dialogs: tab order over WS_TABSTOP, groups started by
// WS_GROUP, the default button, Esc and mnemonics. A child dialog that is a control
// parent (DS_CONTROL or WS_EX_CONTROLPARENT) takes part in its parent's navigation:
// its controls stand in its place in the parent's order, and keys in it are handled
// by the outermost dialog.
#include "dialog_internal.h"

#include <vector>

#include "win/codepage.h"
#include "win/system/debug.h"

namespace win::controls {

namespace {

// By the control's own styles: the dialog itself may still be hidden.
bool CanFocus(HWND control) { return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

bool IsControlParent(HWND window) {
  return (static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)) & WS_EX_CONTROLPARENT) != 0;
}

// The dialog whose navigation `dialog` takes part in.
HWND NavigationRoot(HWND dialog) {
  while ((StyleOf(dialog) & WS_CHILD) && IsControlParent(dialog)) {
    HWND parent = GetParent(dialog);
    if (!parent) break;
    dialog = parent;
  }
  return dialog;
}

// The dialog's controls in order; a control parent's controls stand in its place,
// and a hidden or disabled one gives none.
void AppendControls(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsControlParent(c)) {
      out.push_back(c);
    } else if (CanFocus(c)) {
      AppendControls(c, out);
    }
  }
}

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> out;
  AppendControls(dialog, out);
  return out;
}

bool IsPushButton(HWND control) {
  return (SendMessageA(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The push button that shows itself as default: the focused push button, else the
// dialog's default id.
void UpdateDefaultLook(HWND dialog, HWND focus) {
  DialogState* state = DialogStateOf(dialog);
  int defaultId = state ? state->defaultId : 0;
  bool focusIsPush = focus && IsPushButton(focus);
  for (HWND c : Children(dialog)) {
    LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool wantDefault = focusIsPush ? c == focus : GetParent(c) == dialog && GetDlgCtrlID(c) == defaultId;
    bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (wantDefault != isDefault)
      SendMessageA(c, BM_SETSTYLE, wantDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

// The control that ends up with the focus when a mnemonic names `control`: a static
// or group box hands it to the next tab stop after it.
void ActivateMnemonic(HWND dialog, HWND control) {
  LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
  if (code & DLGC_STATIC) {
    HWND next = GetNextDlgTabItem(dialog, control, FALSE);
    if (next) FocusDialogControl(dialog, next);
    return;
  }
  if (!CanFocus(control)) return;
  if (code & DLGC_BUTTON || code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON ||
      code & DLGC_RADIOBUTTON) {
    FocusDialogControl(dialog, control);
    SendMessageA(control, BM_CLICK, 0, 0);
    return;
  }
  FocusDialogControl(dialog, control);
}

HWND FindMnemonic(HWND dialog, char ch) {
  for (HWND c : Children(dialog)) {
    if (!(StyleOf(c) & WS_VISIBLE)) continue;
    LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_STATIC) && (StyleOf(c) & SS_NOPREFIX)) {
      char className[16] = {};
      GetClassNameA(c, className, sizeof className);
      if (lstrcmpiA(className, "Static") == 0) continue;
    }
    if (!(code & (DLGC_STATIC | DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)))
      continue;
    if (Mnemonic(WindowText(c)) == ch) return c;
  }
  return nullptr;
}

// The control of the dialog's order that has the focus or holds it.
HWND FocusedChild(HWND dialog) {
  std::vector<HWND> controls = Children(dialog);
  for (HWND focus = GetFocus(); focus && focus != dialog; focus = GetParent(focus)) {
    for (HWND c : controls)
      if (c == focus) return c;
  }
  return nullptr;
}

// The click of button `id` goes to `owner`, the dialog the button belongs to.
void PressButton(HWND owner, int id) {
  HWND button = GetDlgItem(owner, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(owner, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

void FocusDialogControl(HWND dialog, HWND control) {
  if (!control) return;
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  UpdateDefaultLook(NavigationRoot(dialog), control);
}

}  // namespace win::controls

using namespace win::controls;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  // From a control, the walk goes on through the whole navigation; without one it
  // starts in this dialog.
  std::vector<HWND> kids = Children(control ? NavigationRoot(dialog) : dialog);
  if (kids.empty()) return nullptr;
  int n = static_cast<int>(kids.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (kids[i] == control) start = i;
  int step = previous ? -1 : 1;
  if (start < 0) start = previous ? 0 : n - 1;
  for (int k = 1; k <= n; ++k) {
    HWND c = kids[((start + step * k) % n + n) % n];
    if ((StyleOf(c) & WS_TABSTOP) && CanFocus(c)) return c;
  }
  return control && (StyleOf(control) & WS_TABSTOP) && CanFocus(control) ? control : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = Children(control ? NavigationRoot(dialog) : dialog);
  int n = static_cast<int>(kids.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[i] == control) at = i;
  if (at < 0) return n ? kids[0] : nullptr;
  // The group runs from the last WS_GROUP at or before the control to the next one.
  int first = at;
  while (first > 0 && !(StyleOf(kids[first]) & WS_GROUP)) --first;
  int last = at + 1;
  while (last < n && !(StyleOf(kids[last]) & WS_GROUP)) ++last;
  int size = last - first;
  for (int k = 1; k < size; ++k) {
    int offset = ((at - first) + (previous ? -k : k)) % size;
    if (offset < 0) offset += size;
    HWND c = kids[first + offset];
    if (CanFocus(c)) return c;
  }
  return control;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !IsWindow(dialog)) return FALSE;
  dialog = NavigationRoot(dialog);
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (key) {
    LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    bool wantsAll = (code & DLGC_WANTMESSAGE) != 0;
    HWND focus = FocusedChild(dialog);
    if (msg->message == WM_KEYDOWN && !wantsAll) {
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          if (HWND next = GetNextDlgTabItem(dialog, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
            FocusDialogControl(dialog, next);
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = focus ? GetNextDlgGroupItem(dialog, focus, back) : nullptr;
          if (next && next != focus) {
            FocusDialogControl(dialog, next);
            if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          int id = 0;
          if (focus && IsPushButton(focus) && IsWindowEnabled(focus)) {
            PressButton(GetParent(focus), GetDlgCtrlID(focus));
            return TRUE;
          }
          LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
          id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
          PressButton(dialog, id);
          return TRUE;
        }
        case VK_ESCAPE: PressButton(dialog, IDCANCEL); return TRUE;
        default: break;
      }
    }
    if (msg->message == WM_SYSCHAR || (msg->message == WM_CHAR && !(code & DLGC_WANTCHARS) && !wantsAll)) {
      char ch = static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(msg->wParam)));
      if (HWND target = FindMnemonic(dialog, ch)) {
        ActivateMnemonic(dialog, target);
        return TRUE;
      }
      // Alt+Space goes on to the default procedure, which opens the system menu.
      if (msg->message == WM_SYSCHAR && msg->wParam != ' ') {
        MessageBeep(0);
        return TRUE;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
