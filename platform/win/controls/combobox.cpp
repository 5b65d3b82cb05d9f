// The "ComboBox" class: simple, drop-down and drop-down list forms over an edit and a
// list box of LBS_COMBOBOX, owner-drawn items, the text limit and the CB_ messages
// (which the list box answers: CB_FINDSTRINGEXACT, like LB_FINDSTRINGEXACT, ignores
// case).
#include <algorithm>
#include <cstring>

#include "controls_internal.h"

namespace win::controls {

namespace {

// What the field adds to a line of text: a line of 16 gives a field of 22, in which Layout places
// an edit 16 high, 3 from the top.
constexpr int kFieldPadding = 6;
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

// One per combo box. `edit` stays null for a drop-down list, and many branches use that to tell
// the forms apart. `list` is a child in the simple form and otherwise a separate popup.
struct ComboState {
  HWND edit = nullptr;
  HWND list = nullptr;
  bool dropped = false;
  bool focused = false;
  bool extendedUi = false;
  // The height when open, field included; DropDown takes the field off to size the list.
  int droppedHeight = 100;
  int fieldHeight = 0;
  HFONT font = nullptr;
  // The edit's own window procedure, to which ComboEditProc passes what it does not handle.
  WNDPROC editProc = nullptr;
  // The item to go back to when the open list is cancelled; -1 means none was selected.
  int selectionAtDrop = -1;
};

// The form is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST (3) contains the
// bits of both CBS_SIMPLE (1) and CBS_DROPDOWN (2), so it must be compared whole.
DWORD Kind(HWND hwnd) { return StyleOf(hwnd) & 0x3; }
bool IsDropList(HWND hwnd) { return Kind(hwnd) == CBS_DROPDOWNLIST; }
bool IsSimple(HWND hwnd) { return Kind(hwnd) == CBS_SIMPLE; }
bool OwnerDraw(HWND hwnd) { return (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

ComboState* Of(HWND hwnd) { return StateOf<ComboState>(hwnd); }

void Notify(HWND combo, UINT code) { NotifyParent(combo, code); }

std::string ItemText(ComboState* s, int index) {
  LRESULT length = SendMessageA(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // LB_ERR is negative: an index that names no item gives an empty text.
  if (length < 0) return {};
  // LB_GETTEXT on a list without strings writes the item's data, a ULONG_PTR, instead of text, so
  // there is room for that as well. A text of 3 gets 3 + 8 + 1 bytes in a 64-bit build and is then
  // cut at its terminator.
  std::string text(static_cast<size_t>(length) + sizeof(ULONG_PTR) + 1, '\0');
  SendMessageA(s->list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(strlen(text.c_str()));
  return text;
}

int CurrentSelection(ComboState* s) { return static_cast<int>(SendMessageA(s->list, LB_GETCURSEL, 0, 0)); }

// The edit (or the drop list's field) shows the selected item.
void ShowSelection(HWND combo, ComboState* s) {
  int current = CurrentSelection(s);
  if (s->edit) {
    std::string text = current >= 0 ? ItemText(s, current) : std::string();
    SetWindowTextA(s->edit, text.c_str());
    // Selects the whole text, so that typing replaces it.
    SendMessageA(s->edit, EM_SETSEL, 0, -1);
  }
  InvalidateRect(combo, nullptr, TRUE);
}

RECT ArrowRect(HWND combo) {
  RECT rc;
  GetClientRect(combo, &rc);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  // Inset by 2 to leave the sunken border visible: with a client width of 120 and a scroll bar
  // width of 17, the arrow spans 101 to 118.
  return RECT{rc.right - width - 2, 2, rc.right - 2, rc.bottom - 2};
}

void Layout(HWND combo, ComboState* s) {
  RECT rc;
  GetClientRect(combo, &rc);
  // Recomputed from the font on each call, so Layout must run again after a font change.
  s->fieldHeight = LineHeight(s->font) + kFieldPadding;
  if (IsSimple(combo)) {
    if (s->edit) MoveWindow(s->edit, 0, 0, rc.right, s->fieldHeight, TRUE);
    // The list gets what is left under the edit, and never a negative height when the window is
    // lower than the field.
    MoveWindow(s->list, 0, s->fieldHeight, rc.right, std::max<int>(0, rc.bottom - s->fieldHeight), TRUE);
    return;
  }
  RECT window;
  GetWindowRect(combo, &window);
  // A drop-down form keeps its window just as high as the field. Resizing it sends WM_SIZE, which
  // calls Layout again; the test stops that second pass from resizing once more.
  if (window.bottom - window.top != s->fieldHeight)
    SetWindowPos(combo, nullptr, 0, 0, window.right - window.left, s->fieldHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (s->edit) {
    RECT arrow = ArrowRect(combo);
    // Starts 3 from the left and ends one pixel short of the arrow: 3 + (arrow.left - 4) is
    // arrow.left - 1.
    MoveWindow(s->edit, 3, 3, arrow.left - 4, s->fieldHeight - 6, TRUE);
  }
}

void CloseUp(HWND combo, ComboState* s, bool accept) {
  if (!s->dropped) return;
  // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, and that case would
  // cancel a list still marked as open.
  s->dropped = false;
  ShowWindow(s->list, SW_HIDE);
  if (GetCapture() == combo) ReleaseCapture();
  if (accept) {
    Notify(combo, CBN_SELENDOK);
  } else {
    // Puts the earlier selection back before the parent hears of the cancelling, so its handler
    // already reads the restored choice.
    SendMessageA(s->list, LB_SETCURSEL, static_cast<WPARAM>(s->selectionAtDrop), 0);
    Notify(combo, CBN_SELENDCANCEL);
  }
  ShowSelection(combo, s);
  Notify(combo, CBN_CLOSEUP);
}

void DropDown(HWND combo, ComboState* s) {
  if (s->dropped || IsSimple(combo)) return;
  // Sent before the selection is read and the list shown, so the parent can still fill the list in
  // its handler.
  Notify(combo, CBN_DROPDOWN);
  s->dropped = true;
  s->selectionAtDrop = CurrentSelection(s);
  RECT window;
  GetWindowRect(combo, &window);
  // An open height of 100 over a field of 22 leaves 78 for the list; it gets at least 20.
  int height = std::max(s->droppedHeight - s->fieldHeight, 20);
  // The list is a popup, so it is placed in screen coordinates, right under the combo box.
  // SWP_NOACTIVATE leaves the program's window active while the list is open.
  SetWindowPos(s->list, HWND_TOPMOST, window.left, window.bottom, window.right - window.left, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(s->list, nullptr, TRUE);
  // The open list takes the mouse: a press outside it and the combo box closes it.
  SetCapture(combo);
}

// A mouse message while the list is open and the combo box holds the capture: inside
// the list it goes to the list; a press elsewhere closes the list, on the combo box
// keeping the choice, outside both cancelling it.
bool CapturedMouse(HWND combo, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!s->dropped || GetCapture() != combo) return false;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The message is relative to the combo box, which holds the capture; screen coordinates allow
  // comparison with both windows.
  ClientToScreen(combo, &at);
  RECT list, box;
  GetWindowRect(s->list, &list);
  GetWindowRect(combo, &box);
  if (PtInRect(&list, at)) {
    // Its scroll bar and border take the press as the window's own frame would.
    const LRESULT hit = SendMessageA(s->list, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    if (hit == HTCLIENT) {
      ScreenToClient(s->list, &at);
      SendMessageA(s->list, msg, wParam, MAKELPARAM(at.x, at.y));
    } else {
      // Turns a client message into its non-client twin by the distance between the two ranges:
      // WM_LBUTTONDOWN (0x201) - 0x200 + 0xA0 is WM_NCLBUTTONDOWN (0xA1). These take screen
      // coordinates, so `at` is not converted.
      SendMessageA(s->list, msg - WM_MOUSEFIRST + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(at.x, at.y));
    }
    // A scroll bar tracks with the capture of its own; the open list takes it back.
    if (s->dropped && GetCapture() != combo) SetCapture(combo);
    return true;
  }
  if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    // Reported as handled, so ComboProc does not open the list again with the very press that
    // closed it.
    CloseUp(combo, s, PtInRect(&box, at) != FALSE);
    return true;
  }
  // Other messages outside the list are swallowed, such as the release of the press that opened
  // it; moves go on to the default handling.
  return msg != WM_MOUSEMOVE;
}

void PaintArrow(HDC dc, RECT r, bool pushed) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  RECT edge = r;
  DrawEdge(dc, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
  HBRUSH brush = GetSysColorBrush(COLOR_BTNTEXT);
  // Four rows, 7, 5, 3 and 1 pixels wide, form a triangle pointing down: row 0 runs from cx - 3 to
  // cx + 4, row 3 from cx to cx + 1.
  for (int row = 0; row < 4; ++row) {
    RECT line{cx - 3 + row, cy - 2 + row, cx + 4 - row, cy - 1 + row};
    FillRect(dc, &line, brush);
  }
}

void Paint(HWND combo, ComboState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(combo, &ps);
  if (!dc) {
    EndPaint(combo, &ps);
    return;
  }
  RECT rc;
  GetClientRect(combo, &rc);
  // The edit and the list paint themselves here; only the background between them is left.
  if (IsSimple(combo)) {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_3DFACE));
    EndPaint(combo, &ps);
    return;
  }
  HBRUSH back = ControlColorBrush(combo, dc, IsDropList(combo) ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT);
  FillRect(dc, &rc, back);
  RECT frame = rc;
  DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
  RECT arrow = ArrowRect(combo);
  PaintArrow(dc, arrow, s->dropped);
  // The other drop-down form needs no text here, as its edit child shows it.
  if (IsDropList(combo)) {
    RECT field{3, 3, arrow.left - 1, rc.bottom - 3};
    int current = CurrentSelection(s);
    HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
    if (OwnerDraw(combo)) {
      DRAWITEMSTRUCT d{};
      d.CtlType = ODT_COMBOBOX;
      d.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
      // Without a selection this is -1 as an unsigned number, and the item data is 0. The parent
      // is asked to draw all the same, and ODS_COMBOBOXEDIT tells it that this is the field and
      // not a row.
      d.itemID = static_cast<UINT>(current);
      d.itemAction = ODA_DRAWENTIRE;
      d.itemState = ODS_COMBOBOXEDIT | (s->focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                    (IsWindowEnabled(combo) ? 0 : ODS_DISABLED);
      d.hwndItem = combo;
      d.hDC = dc;
      d.rcItem = field;
      d.itemData = current >= 0 ? static_cast<ULONG_PTR>(SendMessageA(s->list, LB_GETITEMDATA, current, 0)) : 0;
      SendMessageA(GetParent(combo), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    } else {
      // The field is highlighted only while closed; with the list open, the highlight belongs to
      // the list.
      if (s->focused && !s->dropped) FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(!IsWindowEnabled(combo)            ? COLOR_GRAYTEXT
                                   : (s->focused && !s->dropped) ? COLOR_HIGHLIGHTTEXT
                                                                 : COLOR_WINDOWTEXT));
      std::string text = current >= 0 ? ItemText(s, current) : std::string();
      RECT textRect = field;
      textRect.left += 2;
      DrawTextA(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (s->focused && !s->dropped) DrawFocusRect(dc, &field);
    }
    SelectObject(dc, oldFont);
  }
  EndPaint(combo, &ps);
}

// Moves the selection by keyboard while closed (drop list, or an edit's arrows).
void StepSelection(HWND combo, ComboState* s, int delta) {
  int count = static_cast<int>(SendMessageA(s->list, LB_GETCOUNT, 0, 0));
  if (count == 0) return;
  int current = CurrentSelection(s);
  // With nothing selected, any step picks the first item. Otherwise the ends hold: in a list of 5,
  // Down at item 4 gives 5, clamped to 4, and the parent gets no message.
  int next = std::clamp(current < 0 ? 0 : current + delta, 0, count - 1);
  if (next == current) return;
  SendMessageA(s->list, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  ShowSelection(combo, s);
  Notify(combo, CBN_SELCHANGE);
}

// Handles a key for both forms. The result tells ComboEditProc whether the key is used up or
// should still reach the edit.
bool KeyDown(HWND combo, ComboState* s, WPARAM key) {
  bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  // F4 and Alt with an arrow open and close the list; closing it this way keeps the choice.
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (s->dropped) CloseUp(combo, s, true);
    else DropDown(combo, s);
    return true;
  }
  if (s->dropped) {
    if (key == VK_RETURN) {
      CloseUp(combo, s, true);
      return true;
    }
    if (key == VK_ESCAPE) {
      CloseUp(combo, s, false);
      return true;
    }
    // The open list interprets the key itself. Comparing the selection before and after shows
    // whether it moved, so that CBN_SELCHANGE goes out only then.
    int before = CurrentSelection(s);
    SendMessageA(s->list, WM_KEYDOWN, key, 0);
    if (CurrentSelection(s) != before) {
      ShowSelection(combo, s);
      Notify(combo, CBN_SELCHANGE);
    }
    // These count as used even when the selection could not move, so an arrow at the end of the
    // list does not shift the edit's caret.
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
  }
  switch (key) {
    case VK_UP: StepSelection(combo, s, -1); return true;
    case VK_DOWN: StepSelection(combo, s, 1); return true;
    case VK_HOME:
      // With an edit, Home and End belong to its caret.
      if (!IsDropList(combo)) return false;
      // StepSelection clamps the oversized step: Home at item 3 gives 3 - 32767, hence item 0. End
      // works the same way upwards.
      StepSelection(combo, s, -0x7FFF);
      return true;
    case VK_END:
      if (!IsDropList(combo)) return false;
      StepSelection(combo, s, 0x7FFF);
      return true;
    default: return false;
  }
}

LRESULT CALLBACK ComboEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  ComboState* s = Of(combo);
  // Without the combo's state the edit's own procedure is not known, so the default one must do.
  if (!s) return DefWindowProcA(edit, msg, wParam, lParam);
  WNDPROC base = s->editProc;
  switch (msg) {
    case WM_KEYDOWN:
      // Return and Escape are taken only while the list is open; when it is closed they are left
      // to the edit.
      if ((wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 || (s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE))) &&
          KeyDown(combo, s, wParam))
        return 0;
      break;
    case WM_SYSKEYDOWN:
      // With Alt held, the arrows arrive as WM_SYSKEYDOWN and not as WM_KEYDOWN.
      if ((wParam == VK_DOWN || wParam == VK_UP) && KeyDown(combo, s, wParam)) return 0;
      break;
    case WM_GETDLGCODE: {
      LRESULT code = CallWindowProcA(base, edit, msg, wParam, lParam);
      // Keeps the dialog from using Return and Escape for its own buttons while they should close
      // the list.
      if (s->dropped) code |= DLGC_WANTALLKEYS;
      return code;
    }
    default: break;
  }
  return CallWindowProcA(base, edit, msg, wParam, lParam);
}

void Create(HWND combo, ComboState* s, const CREATESTRUCTA* cs) {
  // The height given at creation is that of the open combo box; for the drop-down forms, Layout
  // then shrinks the window to the field.
  s->droppedHeight = cs->cy;
  DWORD style = cs->style;
  DWORD listStyle = WS_BORDER | WS_VSCROLL | LBS_COMBOBOX | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  if (style & CBS_SORT) listStyle |= LBS_SORT;
  if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (IsSimple(combo)) {
    s->list = CreateWindowExA(0, "ListBox", "", listStyle | WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, combo,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
  } else {
    // A popup can reach beyond the combo box and its dialog, which a child cannot. It is owned by
    // the top-level window, so WM_DESTROY has to destroy it explicitly.
    s->list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ListBox", "", listStyle | WS_POPUP, 0, 0, 10, 10,
                              GetAncestor(combo, GA_ROOT), nullptr, nullptr, nullptr);
  }
  // Links the list back to its combo box; GetParent on the popup would give the top-level window
  // instead.
  SetPropA(s->list, kComboOfListProp, combo);
  if (OwnerDraw(combo)) {
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_COMBOBOX;
    m.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    // The parent finds a default height here and may change it. If it leaves 0, the list keeps its
    // own.
    m.itemHeight = static_cast<UINT>(LineHeight(nullptr));
    SendMessageA(GetParent(combo), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    if (m.itemHeight) SendMessageA(s->list, LB_SETITEMHEIGHT, 0, MAKELPARAM(m.itemHeight, 0));
  }
  if (!IsDropList(combo)) {
    DWORD editStyle = WS_CHILD | WS_VISIBLE | (style & CBS_AUTOHSCROLL ? ES_AUTOHSCROLL : 0) |
                      (style & CBS_UPPERCASE ? ES_UPPERCASE : 0) | (style & CBS_LOWERCASE ? ES_LOWERCASE : 0);
    // The combo's window text becomes the first text of the edit; a null name counts as empty.
    s->edit = CreateWindowExA(0, "Edit", cs->lpszName ? cs->lpszName : "", editStyle, 0, 0, 10, 10, combo,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    // The edit is subclassed so that the combo box sees the arrows, F4, Return and Escape before
    // it does.
    s->editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(s->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProc)));
  }
  // Comes last, as it places both the list and the edit.
  Layout(combo, s);
}

// Turns the list's and the edit's notifications into the combo's.
void ChildCommand(HWND combo, ComboState* s, WPARAM wParam, LPARAM lParam) {
  auto from = reinterpret_cast<HWND>(lParam);
  UINT code = HIWORD(wParam);
  if (from == s->list) {
    if (code == LBN_SELCHANGE) {
      ShowSelection(combo, s);
      Notify(combo, CBN_SELCHANGE);
    } else if (code == kComboListChoice) {
      // A choice made in the list closes it; the simple form is never dropped, so nothing happens
      // there.
      if (s->dropped) CloseUp(combo, s, true);
    } else if (code == LBN_DBLCLK) {
      Notify(combo, CBN_DBLCLK);
    }
    return;
  }
  if (from == s->edit) {
    switch (code) {
      case EN_CHANGE: Notify(combo, CBN_EDITCHANGE); break;
      case EN_UPDATE: Notify(combo, CBN_EDITUPDATE); break;
      case EN_SETFOCUS:
        // The edit holds the real keyboard focus, so its notifications stand for the combo box
        // gaining and losing it.
        s->focused = true;
        Notify(combo, CBN_SETFOCUS);
        break;
      case EN_KILLFOCUS:
        s->focused = false;
        // Leaving the combo box closes the open list and keeps the choice, before CBN_KILLFOCUS
        // goes out.
        if (s->dropped) CloseUp(combo, s, true);
        Notify(combo, CBN_KILLFOCUS);
        break;
      default: break;
    }
  }
}

// The list's results can go back unchanged, since LB_ERR and LB_ERRSPACE equal CB_ERR and
// CB_ERRSPACE.
LRESULT Forward(ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(s->list, msg, wParam, lParam);
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    AttachState<ComboState>(hwnd);
    // The scroll styles are the list's; the field itself has no bars.
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(StyleOf(hwnd) & ~(WS_VSCROLL | WS_HSCROLL)));
  }
  ComboState* s = Of(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: Create(hwnd, s, reinterpret_cast<CREATESTRUCTA*>(lParam)); return 0;
    case WM_DESTROY:
      // The popup is no child, so it would outlive the combo box; the simple form's list goes with
      // its parent.
      if (s->list && !IsSimple(hwnd)) DestroyWindow(s->list);
      s->list = nullptr;
      return 0;
    case WM_NCDESTROY:
      DetachState<ComboState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: {
      // Keeps the arrows here, which a dialog would otherwise use to move between controls.
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (s->dropped) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SIZE:
      // A program that makes the window taller than the field sets the open height. With a field
      // of 22, resizing to 150 stores 150, and Layout brings the window back to 22; the WM_SIZE
      // from that does not change the stored height.
      if (!IsSimple(hwnd) && HIWORD(lParam) != s->fieldHeight && HIWORD(lParam) > s->fieldHeight)
        s->droppedHeight = HIWORD(lParam);
      Layout(hwnd, s);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (s->edit) SendMessageA(s->edit, WM_SETFONT, wParam, lParam);
      SendMessageA(s->list, WM_SETFONT, wParam, lParam);
      Layout(hwnd, s);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFOCUS:
      // The edit's EN_SETFOCUS then sends CBN_SETFOCUS through ChildCommand, so it is not sent
      // here as well.
      if (s->edit) {
        SetFocus(s->edit);
      } else {
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_SETFOCUS);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The list or a child of it taking the capture, for its scroll bar say, is no reason to
      // close; losing it to any other window cancels.
      if (s->dropped && reinterpret_cast<HWND>(lParam) != hwnd && reinterpret_cast<HWND>(lParam) != s->list &&
          !IsChild(s->list, reinterpret_cast<HWND>(lParam)))
        CloseUp(hwnd, s, false);
      return 0;
    case WM_KILLFOCUS:
      // With an edit, this message only means that the focus moves on from the combo box, usually
      // to that edit; EN_KILLFOCUS reports the real loss.
      if (!s->edit) {
        s->focused = false;
        if (s->dropped) CloseUp(hwnd, s, true);
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    case WM_COMMAND: ChildCommand(hwnd, s, wParam, lParam); return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    // The parent knows only the combo box, so `wParam` carries its id in place of the list's. The
    // structure behind `lParam` is passed on as it came.
    case WM_DELETEITEM: return SendMessageA(GetParent(hwnd), msg, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return SendMessageA(GetParent(hwnd), msg, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      // While the list is open and the capture held, this decides; what follows is mainly the
      // press that opens a closed list.
      if (CapturedMouse(hwnd, s, msg, wParam, lParam)) return 0;
      if (msg != WM_LBUTTONDOWN) return DefWindowProcA(hwnd, msg, wParam, lParam);
      if (!IsSimple(hwnd)) {
        SetFocus(hwnd);
        if (s->dropped) CloseUp(hwnd, s, true);
        else DropDown(hwnd, s);
      }
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, s, wParam); return 0;
    case WM_SYSKEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && KeyDown(hwnd, s, wParam)) return 0;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      if (IsDropList(hwnd)) {
        // The list looks up the typed character itself; only a changed selection is shown and
        // reported.
        int before = CurrentSelection(s);
        SendMessageA(s->list, WM_CHAR, wParam, lParam);
        if (CurrentSelection(s) != before) {
          ShowSelection(hwnd, s);
          Notify(hwnd, CBN_SELCHANGE);
        }
      }
      return 0;
    case WM_ENABLE:
      if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
      // The clipboard works on the edit; a drop list has none to give.
      return s->edit ? SendMessageA(s->edit, msg, wParam, lParam) : 0;
    case WM_SETTEXT:
      if (s->edit) return SendMessageA(s->edit, WM_SETTEXT, wParam, lParam);
      {
        // A drop-down list cannot show text of its own, so setting it selects the item with that
        // text. Starting at -1 searches the whole list; without a match the selection stays and
        // the result is CB_ERR.
        LRESULT found = Forward(s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (found < 0) return CB_ERR;
        Forward(s, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        ShowSelection(hwnd, s);
        return TRUE;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (s->edit) return SendMessageA(s->edit, msg, wParam, lParam);
      int current = CurrentSelection(s);
      std::string text = current >= 0 ? ItemText(s, current) : std::string();
      if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      if (!lParam || wParam == 0) return 0;
      // `wParam` counts the terminator: "Green" into a buffer of 4 gives "Gre" and a result of 3.
      size_t copied = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      memcpy(reinterpret_cast<char*>(lParam), text.data(), copied);
      reinterpret_cast<char*>(lParam)[copied] = '\0';
      return static_cast<LRESULT>(copied);
    }
    case CB_ADDSTRING: return Forward(s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return Forward(s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return Forward(s, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
      Forward(s, LB_RESETCONTENT, 0, 0);
      // The edit would otherwise keep showing an item that is gone.
      if (s->edit) SetWindowTextA(s->edit, "");
      InvalidateRect(hwnd, nullptr, TRUE);
      return CB_OKAY;
    case CB_GETCOUNT: return Forward(s, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return Forward(s, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      LRESULT r = Forward(s, LB_SETCURSEL, wParam, 0);
      // Runs even if the index was refused or -1, so the field follows whatever the list now has
      // selected. No CBN_SELCHANGE is sent from here, as the program itself made the choice.
      ShowSelection(hwnd, s);
      return r;
    }
    case CB_GETLBTEXT: return Forward(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return Forward(s, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return Forward(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return Forward(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      LRESULT r = Forward(s, LB_SELECTSTRING, wParam, lParam);
      // When no item matches, the text in the edit is left alone.
      if (r >= 0) ShowSelection(hwnd, s);
      return r;
    }
    case CB_GETITEMDATA: return Forward(s, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return Forward(s, LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMHEIGHT:
      // Item -1 stands for the field, whose padding is not counted: a field of 22 reports 16.
      // Setting the height adds the padding again.
      if (static_cast<int>(wParam) == -1) return s->fieldHeight - kFieldPadding;
      return Forward(s, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) {
        s->fieldHeight = static_cast<int>(lParam) + kFieldPadding;
        return CB_OKAY;
      }
      return Forward(s, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_LIMITTEXT:
      if (!s->edit) return FALSE;
      SendMessageA(s->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL: return s->edit ? SendMessageA(s->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!s->edit) return CB_ERR;
      // Both positions are signed 16-bit values, so 0xFFFF must widen to -1 and not to 65535:
      // EM_SETSEL with 0 and -1 selects everything.
      SendMessageA(s->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                   static_cast<SHORT>(HIWORD(lParam)));
      return TRUE;
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(hwnd, s);
      else CloseUp(hwnd, s, true);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT r;
      GetWindowRect(hwnd, &r);
      // Covers the field and the open list together, whether or not the list is open now, and is
      // never lower than the field.
      r.bottom = r.top + std::max(s->droppedHeight, s->fieldHeight);
      *reinterpret_cast<RECT*>(lParam) = r;
      return TRUE;
    }
    case CB_SETEXTENDEDUI: s->extendedUi = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s->extendedUi;
    case CB_GETTOPINDEX: return Forward(s, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return Forward(s, LB_SETTOPINDEX, wParam, 0);
    case CB_INITSTORAGE: return Forward(s, LB_INITSTORAGE, wParam, lParam);
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(hwnd, &r);
      // DropDown gives the list the combo box's own width, so that is the answer.
      return r.right - r.left;
    }
    case CB_SETDROPPEDWIDTH: return static_cast<LRESULT>(wParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterComboBoxClass() {
  WNDCLASSA wc{};
  // Double clicks meant for the open list arrive here through the capture, so this class needs
  // CS_DBLCLKS to be able to pass them on.
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = ComboProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ComboBox";
  RegisterClassA(&wc);
}

}  // namespace win::controls
