// Dialogs from DIALOG and DIALOGEX templates: creation, the dialog class's default
// procedure, modal loops and EndDialog.
#include "dialog_internal.h"

#include <cstring>
#include <vector>

#include "win/codepage.h"
#include "win/detail/modal.h"
#include "win/resource.h"

namespace win::controls {

namespace {

using zyl::win::resource::DialogItem;
using zyl::win::resource::DialogTemplate;
using zyl::win::resource::ResourceName;

// Set only after CreateWindowExA has returned, so messages sent during creation find no state and
// DialogStateOf gives null for them.
constexpr char kDialogStateProp[] = "zyl.dialog.state";

// In-memory templates are read no further than this.
constexpr size_t kIndirectTemplateLimit = 64 * 1024;

const char* StandardClassName(uint16_t ordinal) {
  switch (ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
  }
}

// Turns the point size into pixels at 96 per inch, rounded to the nearest: 8 points give (768 +
// 36) / 72 = 11. The minus sign asks CreateFontA for a character height rather than a cell height.
// A weight of 0 becomes FW_NORMAL.
HFONT CreateTemplateFont(const zyl::win::resource::DialogFont& f) {
  std::string face = win::AnsiFromUtf16(f.face);
  int height = -static_cast<int>((f.point_size * 96 + 36) / 72);
  return CreateFontA(height, 0, 0, 0, f.weight ? f.weight : FW_NORMAL, f.italic, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// Without a font the system's base units serve: width in the low word, height in the high word.
SIZE BaseUnitsOf(HFONT font) {
  if (!font) {
    LONG units = GetDialogBaseUnits();
    return SIZE{LOWORD(units), HIWORD(units)};
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE size{};
  static const char kSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(dc, kSample, 52, &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Average width of the 52 letters, rounded to the nearest pixel: an extent of 312 gives 12, then
  // 13 / 2 = 6; an extent of 338 gives 13, then 14 / 2 = 7.
  LONG width = (size.cx / 26 + 1) / 2;
  return SIZE{width > 0 ? width : 6, tm.tmHeight > 0 ? tm.tmHeight : 13};
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// The far edges are scaled from x + cx and y + cy, so controls that touch in the template touch on
// screen. With units of 6 by 13, y = 7 and cy = 14 give top 11 and bottom 34, a height of 23,
// where scaling cy alone would give 22.
RECT ToPixels(SIZE units, int x, int y, int cx, int cy) {
  return RECT{x * units.cx / 4, y * units.cy / 8, (x + cx) * units.cx / 4, (y + cy) * units.cy / 8};
}

// An item titled by number names an image resource. CreateChild makes such a control with an empty
// title, so the image reaches it only through these messages; an image that does not load leaves
// the control without one.
void SetChildImage(HINSTANCE instance, HWND child, const DialogItem& item) {
  if (!item.title.is_ordinal()) return;
  LPCSTR name = MAKEINTRESOURCEA(item.title.ordinal);
  DWORD type = item.style & SS_TYPEMASK;
  if (type == SS_ICON) {
    if (HICON icon = LoadIconA(instance, name)) SendMessageA(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  } else if (type == SS_BITMAP) {
    if (HANDLE bitmap = LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, 0))
      SendMessageA(child, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  }
}

// Gives null for a class number outside the standard six or when the window cannot be made; the
// caller then leaves this control out.
HWND CreateChild(HWND dialog, HINSTANCE instance, const DialogItem& item, const DialogState& state) {
  std::string className;
  if (item.class_name.is_ordinal()) {
    const char* standard = StandardClassName(item.class_name.ordinal);
    if (!standard) return nullptr;
    className = standard;
  } else {
    className = win::AnsiFromUtf16(item.class_name.text);
  }
  std::string title = item.title.is_text() ? win::AnsiFromUtf16(item.title.text) : std::string();
  RECT r = ToPixels(state.baseUnits, item.x, item.y, item.cx, item.cy);
  // Creation data reach the control as its create parameter: a WORD size, then the
  // bytes.
  std::vector<uint8_t> creationData;
  if (!item.creation_data.empty()) {
    // The size counts its own two bytes and goes low byte first: 3 bytes of data give 05 00 and
    // then the data. The buffer lasts only until this function returns, so a control has to copy
    // what it wants to keep.
    const size_t size = item.creation_data.size() + sizeof(WORD);
    creationData.reserve(size);
    creationData.push_back(static_cast<uint8_t>(size & 0xFF));
    creationData.push_back(static_cast<uint8_t>(size >> 8));
    creationData.insert(creationData.end(), item.creation_data.begin(), item.creation_data.end());
  }
  // For a child window the menu parameter carries the control id, which GetDlgItem later looks up.
  HWND child = CreateWindowExA(item.ex_style | WS_EX_NOPARENTNOTIFY, className.c_str(), title.c_str(),
                               item.style | WS_CHILD, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, dialog,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                               creationData.empty() ? nullptr : creationData.data());
  if (!child) return nullptr;
  // The control only borrows the font; the dialog deletes it in WM_NCDESTROY. No redraw is asked
  // for, since the dialog is still hidden.
  if (state.font) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  SetChildImage(instance, child, item);
  return child;
}

// DLGINIT records carry the 16-bit system's message numbers.
UINT DlgInitMessage(uint16_t message) {
  switch (message) {
    case 0x0401: return LB_ADDSTRING;
    case 0x0403: return CB_ADDSTRING;
    default: return 0;
  }
}

// Fills list and combo boxes from the RT_DLGINIT resource that has the dialog's own name. It needs
// the children to exist already. A missing or unreadable resource changes nothing, and records
// with other messages are skipped.
void ApplyDlgInit(HWND dialog, HINSTANCE instance, LPCSTR name) {
  auto bytes = zyl::win::resource::resource_bytes(instance, name, RT_DLGINIT);
  if (!bytes) return;
  auto entries = zyl::win::resource::read_dlginit(*bytes);
  if (!entries) return;
  for (const auto& entry : *entries) {
    UINT msg = DlgInitMessage(entry.message);
    if (!msg) continue;
    std::string text = zyl::win::resource::dlginit_text(entry);
    SendDlgItemMessageA(dialog, entry.control_id, msg, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// The procedure slot stays empty until CreateDialogFromTemplate fills it, so earlier messages
// count as not handled and go to the default handling.
INT_PTR CallDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  return proc ? proc(dialog, msg, wParam, lParam) : FALSE;
}

// Messages whose dialog-procedure answer is the message's result itself.
bool AnswersDirectly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
  }
}

// Id 0 stands for "no default button", so it is never looked up, even if a control has that id.
HWND FindDefaultButton(HWND dialog, int id) {
  HWND button = id ? GetDlgItem(dialog, id) : nullptr;
  return button;
}

// Stores the id even when no control has it, since DM_GETDEFID reports the stored number. The
// looks change only for controls that report themselves as push buttons, so BM_SETSTYLE does not
// reach an edit or a list with that id. Setting the same id again leaves a button that is already
// default alone.
void SetDefaultId(HWND dialog, DialogState* state, int id) {
  HWND oldButton = FindDefaultButton(dialog, state->defaultId);
  HWND newButton = FindDefaultButton(dialog, id);
  state->defaultId = id;
  if (oldButton && oldButton != newButton &&
      (SendMessageA(oldButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
    SendMessageA(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (newButton && (SendMessageA(newButton, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessageA(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// Handles what the dialog procedure declined. The state can be null here, as during window
// creation, so each use of it is checked.
LRESULT DefaultDialogHandling(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* state = DialogStateOf(dialog);
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      RECT rc;
      GetClientRect(dialog, &rc);
      // Sent to the dialog itself so that its procedure can choose the brush; a null answer falls
      // back to the 3-D face colour.
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      FillRect(dc, &rc, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
      return TRUE;
    }
    // Draws the frame only, then leaves the switch so that DefWindowProcA validates the update
    // region; otherwise WM_PAINT would keep coming.
    case WM_PAINT: PaintWindowFrame(dialog, GetActiveWindow() == dialog); break;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    case DM_GETDEFID:
      // Without a default id the answer is 0, lacking DC_HASDEFID, and IsDialogMessageA then takes
      // Enter as IDOK.
      if (state && state->defaultId) return MAKELONG(state->defaultId, DC_HASDEFID);
      return 0;
    case DM_SETDEFID:
      if (state) SetDefaultId(dialog, state, static_cast<int>(wParam));
      return TRUE;
    // Closing acts as a click on Cancel and destroys nothing here; the dialog procedure decides.
    // With a disabled Cancel button the close is ignored; without such a button the command is
    // still posted, with a null handle.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (state && LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // IsChild also accepts deeper descendants, so a control inside a nested child dialog is
        // remembered too.
        if (focus && IsChild(dialog, focus)) state->lastFocus = focus;
      } else if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        // Activated without the focus inside: it goes back to a control as WM_SETFOCUS puts it.
        HWND focus = GetFocus();
        if (focus != dialog && !IsChild(dialog, focus)) SetFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS:
      // The remembered control may have been destroyed since, hence IsWindow. Plain SetFocus
      // leaves an edit's selection as the user left it, while the first-control path below selects
      // the text.
      if (state && state->lastFocus && IsWindow(state->lastFocus)) {
        SetFocus(state->lastFocus);
      } else if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
        FocusDialogControl(dialog, first);
      }
      return 0;
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means wParam is the control's handle; otherwise wParam gives the
      // direction, nonzero for the previous tab stop.
      HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                           : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target) FocusDialogControl(dialog, target);
      return 0;
    }
    case WM_NCDESTROY:
      // The children are gone by now, so none of them still draws with the font. This ends the
      // state's life: a pointer kept elsewhere may be used only after IsWindow succeeds.
      if (state) {
        if (state->font) DeleteObject(state->font);
        delete static_cast<DialogState*>(RemovePropA(dialog, kDialogStateProp));
      }
      break;
    default: break;
  }
  return DefWindowProcA(dialog, msg, wParam, lParam);
}

HWND CreateFromBytes(HINSTANCE instance, std::span<const uint8_t> bytes, HWND owner, DLGPROC proc,
                     LPARAM param, bool modal, LPCSTR dlgInitName) {
  auto parsed = zyl::win::resource::read_dialog(bytes);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateDialogFromTemplate(instance, *parsed, owner, proc, param, modal, dlgInitName);
}

HWND CreateFromResource(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param,
                        bool modal) {
  auto bytes = zyl::win::resource::resource_bytes(instance, name, RT_DIALOG);
  if (!bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The resource name goes along so that the DLGINIT data of the same name can be applied.
  return CreateFromBytes(instance, *bytes, owner, proc, param, modal, name);
}

std::span<const uint8_t> IndirectBytes(LPCDLGTEMPLATEA t) {
  return {reinterpret_cast<const uint8_t*>(t), kIndirectTemplateLimit};
}

}  // namespace

DialogState* DialogStateOf(HWND dialog) {
  return static_cast<DialogState*>(GetPropA(dialog, kDialogStateProp));
}

// The order matters: the font gives the base units, the units give every pixel size, the children
// must exist before DLGINIT fills them, and WM_INITDIALOG has to see them filled.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                              LPARAM initParam, bool modal, LPCSTR dlgInitName) {
  auto* state = new DialogState();
  state->modal = modal;
  if (t.font) state->font = CreateTemplateFont(*t.font);
  state->baseUnits = BaseUnitsOf(state->font);

  // Kept hidden until WM_INITDIALOG has run, so the user does not see it being filled. The tests
  // further down read t.style, which still holds the original flag.
  DWORD style = t.style & ~WS_VISIBLE;
  DWORD controlParent = 0;
  if (style & DS_CONTROL) {
    // A dialog inside another: no frame of its own, navigated with its parent.
    style &= ~(WS_CAPTION | WS_SYSMENU);
    controlParent = WS_EX_CONTROLPARENT;
  }
  if (!(style & WS_CHILD)) style |= WS_POPUP;
  // A pop-up dialog is owned by the top-level window of the owner given.
  if (owner && !(style & WS_CHILD)) owner = GetAncestor(owner, GA_ROOT);
  if (style & DS_MODALFRAME) style |= WS_DLGFRAME;
  DWORD exStyle = t.ex_style | controlParent | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  HMENU menu = nullptr;
  if (t.menu.is_ordinal())
    menu = LoadMenuA(instance, MAKEINTRESOURCEA(t.menu.ordinal));
  else if (t.menu.is_text())
    menu = LoadMenuA(instance, win::AnsiFromUtf16(t.menu.text).c_str());

  // The template's rectangle is the client area. AdjustWindowRectEx grows it outward by frame,
  // caption and menu, so origin may lie left of and above the template's position.
  RECT frame = ToPixels(state->baseUnits, t.x, t.y, t.cx, t.cy);
  AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  POINT origin{frame.left, frame.top};
  // A pop-up is placed in screen coordinates but its template counts from the owner's client area;
  // a child's position is relative to its parent already.
  if (owner && !(style & WS_CHILD)) ClientToScreen(owner, &origin);
  if ((t.style & DS_CENTER) || (t.style & DS_CENTERMOUSE)) {
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A hidden or minimised owner has no useful place, so the screen is used. With an owner from
    // 100 to 740 and a width of 300, the left edge is 100 + (640 - 300) / 2 = 270.
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
    origin.x = around.left + (around.right - around.left - width) / 2;
    origin.y = around.top + (around.bottom - around.top - height) / 2;
  }

  std::string className = t.class_name.is_text() ? win::AnsiFromUtf16(t.class_name.text) : "#32770";
  std::string title = win::AnsiFromUtf16(t.title);
  HWND dialog = CreateWindowExA(exStyle, className.c_str(), title.c_str(), style, origin.x, origin.y,
                                width, height, owner, (style & WS_CHILD) ? nullptr : menu, instance,
                                nullptr);
  // Nothing is attached to a window yet, so font, state and menu are released here by hand.
  if (!dialog) {
    if (state->font) DeleteObject(state->font);
    delete state;
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  // From here the window owns the state, and WM_NCDESTROY frees it together with the font.
  SetPropA(dialog, kDialogStateProp, state);
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (state->font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);

  for (const DialogItem& item : t.items) {
    HWND child = CreateChild(dialog, instance, item, *state);
    if (!child) continue;
    // The first default push button in template order gives the default id; later ones do not
    // replace it.
    if (!state->defaultId && (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      state->defaultId = static_cast<int>(item.id);
  }
  if (dlgInitName) ApplyDlgInit(dialog, instance, dlgInitName);

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // A child dialog made hidden (a page not shown yet) leaves the focus where it is.
  const bool takesFocus = !(style & WS_CHILD) || (t.style & WS_VISIBLE);
  // TRUE from the dialog procedure asks for the usual focus on the first tab stop; FALSE means it
  // has placed the focus itself. The procedure may also have destroyed the dialog, hence the
  // IsWindow checks here and below.
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) && first &&
      IsWindow(dialog) && takesFocus)
    FocusDialogControl(dialog, first);
  if (!IsWindow(dialog)) return nullptr;
  if (modal || (t.style & WS_VISIBLE)) {
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
  }
  return dialog;
}

// Disables the owner, pumps messages until EndDialog marks the state as ended, then enables the
// owner and destroys the dialog.
INT_PTR RunModalLoop(HWND dialog, HWND owner, const win::detail::ModalRequest& request) {
  DialogState* state = DialogStateOf(dialog);
  // Creation may have replaced the given owner by its top-level window, and that is the one to
  // disable.
  if (HWND actual = GetWindow(dialog, GW_OWNER)) owner = actual;
  // An owner that was disabled before, for instance by an outer modal dialog, must stay disabled
  // afterwards.
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  INT_PTR answer = win::detail::NotifyModalLoopStart(request);
  // A nonzero answer ends the dialog before any message is read. If EndDialog was already called
  // in WM_INITDIALOG, its result stands.
  if (answer != 0 && state && !state->ended) {
    state->ended = true;
    state->result = answer;
  }
  // IsWindow has to come first: once the window is destroyed the state is deleted, and reading
  // state->ended would touch freed memory.
  while (IsWindow(dialog) && state && !state->ended) {
    MSG msg;
    // No window filter, so the thread's other windows keep getting their messages while the dialog
    // runs.
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // WM_QUIT ends the dialog and goes on to the loop outside.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Read before DestroyWindow frees the state. Leaving through WM_QUIT, a failed GetMessageA or a
  // destroyed window gives IDCANCEL.
  INT_PTR result = (IsWindow(dialog) && state) ? (state->ended ? state->result : IDCANCEL) : IDCANCEL;
  // Must come before the dialog is destroyed: a disabled owner cannot be activated, and the system
  // would bring some other window forward.
  if (ownerWasEnabled) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

void RegisterDialogClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DefDlgProcA;
  // Room for the DWLP_ slots, which hold the dialog procedure and its message result.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32770";
  RegisterClassA(&wc);
}

}  // namespace win::controls

using namespace win::controls;

LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Cleared for each message so that an old result is not returned. A message sent to the dialog
  // while its procedure runs clears it as well, so the procedure should set DWLP_MSGRESULT just
  // before returning TRUE.
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
  INT_PTR handled = CallDialogProc(dialog, msg, wParam, lParam);
  if (handled) {
    if (AnswersDirectly(msg)) return handled;
    // The procedure may have destroyed the dialog, and then its slots can no longer be read.
    return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
  }
  if (!IsWindow(dialog)) return 0;
  return DefaultDialogHandling(dialog, msg, wParam, lParam);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM initParam) {
  HWND dialog = CreateFromResource(instance, templateName, owner, proc, initParam, true);
  // -1 reports that no dialog was made; otherwise the result comes from RunModalLoop.
  if (!dialog) return -1;
  win::detail::ModalRequest request;
  request.kind = win::detail::ModalKind::Dialog;
  request.window = dialog;
  request.owner = owner;
  return RunModalLoop(dialog, owner, request);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM initParam) {
  if (!dialogTemplate) return -1;
  HWND dialog = CreateFromBytes(instance, IndirectBytes(dialogTemplate), owner, proc, initParam, true, nullptr);
  if (!dialog) return -1;
  win::detail::ModalRequest request;
  request.kind = win::detail::ModalKind::Dialog;
  request.window = dialog;
  request.owner = owner;
  return RunModalLoop(dialog, owner, request);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM initParam) {
  return CreateFromResource(instance, templateName, owner, proc, initParam, false);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM initParam) {
  if (!dialogTemplate) return nullptr;
  return CreateFromBytes(instance, IndirectBytes(dialogTemplate), owner, proc, initParam, false, nullptr);
}

// Destroys nothing. For a modal dialog it records the result, and RunModalLoop does the rest once
// the dialog procedure has returned; a second call before that replaces the result. A modeless
// dialog is only hidden and the result is dropped.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = DialogStateOf(dialog);
  if (!state) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (state->modal) {
    state->ended = true;
    state->result = result;
    // Wake the loop, which may be waiting for a message.
    PostMessageA(dialog, WM_NULL, 0, 0);
  }
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

// A null dialog means the system's base units. A window without dialog state fails and leaves the
// rectangle unchanged. With units of 6 by 13, right = 50 becomes 75 and bottom = 14 becomes 22.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect) return FALSE;
  DialogState* state = dialog ? DialogStateOf(dialog) : nullptr;
  SIZE units = state ? state->baseUnits : SIZE{LOWORD(GetDialogBaseUnits()), HIWORD(GetDialogBaseUnits())};
  if (dialog && !state) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  rect->left = rect->left * units.cx / 4;
  rect->right = rect->right * units.cx / 4;
  rect->top = rect->top * units.cy / 8;
  rect->bottom = rect->bottom * units.cy / 8;
  return TRUE;
}
