/*
 * Connects window handles to C++ objects and routes their messages to handler methods. AfxWndProc
 * finds the object in the current thread's handle map, and CWndAccess::Call records the message
 * and runs WindowProc. OnWndMsg looks in the message map and unpacks the parameters, and
 * DefWindowProc takes what no handler wanted. Notifications from controls are offered back to the
 * control's own object first, which is called reflection. Because maps and the current message are
 * per thread, an object must be used on the thread that attached it. On WM_NCDESTROY the object is
 * detached and may delete itself in PostNcDestroy.
 */
#include "mfc/CWnd.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "mfc/CCmdUI.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CListBox.h"
#include "mfc/CMenu.h"
#include "mfc/CScrollBar.h"
#include "mfc/Exceptions.h"
#include "mfc/ModuleState.h"
#include "thread_state.h"
#include "safe_handle.h"
#include "win/commctrl/common.h"

using zyl::mfc::CurrentThreadState;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_COMPAREITEM()
  ON_WM_DELETEITEM()
  ON_WM_CHARTOITEM()
  ON_WM_VKEYTOITEM()
  ON_WM_INITMENUPOPUP()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

namespace {

const char kDefaultClassName[] = "ZylWnd";

// The colour messages have consecutive numbers, so a range test covers them. OnWndMsg subtracts
// the first one to get the control type.
bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// The message AfxWndProc handles, restored as nested calls return.
class CurrentMessageScope {
 public:
  CurrentMessageScope(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
      : m_saved(CurrentThreadState().current) {
    // The initialiser has already copied the old message by now. Handlers can send messages that
    // come back through AfxWndProc, and without the copy Default would resend the inner message
    // for the outer handler.
    MSG& current = CurrentThreadState().current;
    current.hwnd = hwnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
  }
  ~CurrentMessageScope() { CurrentThreadState().current = m_saved; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  MSG m_saved;
};

WNDPROC AfxProcedure() { return &AfxWndProc; }

}  // namespace

// Steps of the window's life that the window procedure takes on the object's behalf.
struct CWndAccess {
  // The first message of a window being created through CreateEx.
  static void TieCreating(CWnd* wnd, HWND hwnd) {
    // Attaching comes first so that PreSubclassWindow can already use m_hWnd.
    wnd->Attach(hwnd);
    wnd->PreSubclassWindow();
  }
  static LRESULT Call(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessageScope scope(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    try {
      // The object may delete itself during this call, when WM_NCDESTROY leads to PostNcDestroy.
      // After it, wnd may be compared but not dereferenced until the handle map confirms it.
      result = wnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
      // A handler's failure must not unwind through the window manager: report it
      // and give the message the answer of a refusal.
      e->ReportError();
      e->Delete();
      // -1 from WM_CREATE makes the window manager abandon the creation, so CreateWindowExA
      // returns null.
      result = message == WM_CREATE ? -1 : 0;
    }
    // The map still naming this object proves both that it is alive and that OnNcDestroy did not
    // run the cleanup.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
      // Handlers that did not reach CWnd::OnNcDestroy still leave the object clean.
      ForgetWindow(wnd);
    }
    return result;
  }
  static void ForgetWindow(CWnd* wnd) {
    // Kept in a local variable because Detach clears m_hWnd.
    HWND hwnd = wnd->m_hWnd;
    if (wnd->m_pfnSuper != nullptr && IsWindow(hwnd))
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wnd->m_pfnSuper));
    wnd->Detach();
    wnd->m_pfnSuper = nullptr;
    // This has to be last: an override may delete the object, as CView does.
    wnd->PostNcDestroy();
  }
};

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  zyl::mfc::ThreadState& state = CurrentThreadState();
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  // A window unknown to the map while a creation is pending is taken to be the one CreateEx is
  // making. This ties the object early enough for it to receive WM_NCCREATE and WM_CREATE.
  if (wnd == nullptr && state.creating != nullptr) {
    wnd = state.creating;
    // Cleared before any handler runs, so a window created inside a handler is not tied to the
    // same object. CreateEx also reads this to learn that the tie took place.
    state.creating = nullptr;
    CWndAccess::TieCreating(wnd, hwnd);
  }
  // A window of one of these classes with no object on this thread still gets the standard
  // behaviour.
  if (wnd == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  return CWndAccess::Call(wnd, hwnd, message, wParam, lParam);
}

// Builds the class name from its arguments, so equal arguments give the same name and register the
// class once. The returned pointer stays valid because the set keeps the string in its node. If
// registration fails it throws, so the result is not null.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::mutex lock;
  static std::set<std::string> names;  // the names handed out stay valid
  char name[128];
  std::snprintf(name, sizeof name, "ZylWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  // Held until the class is registered, so a second thread cannot receive a name that is not ready
  // for use.
  std::lock_guard<std::mutex> guard(lock);
  auto [it, added] = names.insert(name);
  if (added) {
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = AfxProcedure();
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = it->c_str();
    // The class may have been registered already by other means under the same name, and that one
    // is accepted.
    if (RegisterClassA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      // Removing the name lets a later call try again instead of returning a class that does not
      // exist.
      names.erase(it);
      AfxThrowResourceException();
    }
  }
  return it->c_str();
}

namespace {

LPCSTR DefaultClass() {
  // The static initialiser runs once, even when several threads create their first window
  // together.
  static const LPCSTR name = [] {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxProcedure();
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kDefaultClassName;
    RegisterClassA(&wc);
    return kDefaultClassName;
  }();
  return name;
}

}  // namespace

CWnd::~CWnd() {
  // Just the object in the permanent map destroys its window; a temporary wrapper leaves it alone.
  // The derived parts are already gone here, so messages sent during the destruction reach CWnd's
  // versions of virtual methods. A derived class that needs its own handlers has to destroy the
  // window in its own destructor.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  if (m_hWnd != nullptr) Detach();
}

HWND CWnd::GetSafeHwnd() const { return zyl::mfc::SafeHwndOf(this); }

// May make a temporary wrapper for a window that has no object. Idle processing deletes those
// through DeleteTempMap, so do not keep the pointer past the current message.
CWnd* PASCAL CWnd::FromHandle(HWND hwnd) { return CurrentThreadState().windows.FromHandle(hwnd); }

// Finds just attached objects and makes none, so null means that no object on this thread owns the
// window.
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hwnd) {
  return hwnd != nullptr ? CurrentThreadState().windows.Permanent(hwnd) : nullptr;
}

void PASCAL CWnd::DeleteTempMap() {
  CurrentThreadState().windows.DeleteTemporaries();
  // CScrollBar and CListBox wrappers have maps of their own, which have to be emptied along with
  // the general one.
  CurrentThreadState().scrollBars.DeleteTemporaries();
  CurrentThreadState().listBoxes.DeleteTemporaries();
}

BOOL CWnd::Attach(HWND hwnd) {
  // An object holds one window at a time, so it has to be detached before it can take another.
  if (hwnd == nullptr || m_hWnd != nullptr || !IsWindow(hwnd)) return FALSE;
  // m_hWnd is set after the map accepts the pair, so a refusal leaves the object unattached.
  if (!CurrentThreadState().windows.Add(hwnd, this)) return FALSE;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd != nullptr) CurrentThreadState().windows.Remove(hwnd, this);
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // The object is attached before the procedure is replaced, so the first message through
  // AfxWndProc already finds it.
  if (!Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxProcedure())));
  if (old == nullptr) {
    Detach();
    return FALSE;
  }
  // The old procedure is kept for DefWindowProc to call. AfxWndProc itself is not stored, because
  // DefWindowProc would then call back into it without end.
  if (old != AfxProcedure()) *GetSuperWndProcAddr() = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control != nullptr && SubclassWindow(control);
}

// Gives the window its former procedure back and returns the handle. The window lives on, and the
// object can attach to another.
HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr) return nullptr;
  WNDPROC* super = GetSuperWndProcAddr();
  if (*super != nullptr) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
    *super = nullptr;
  }
  return Detach();
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
  // CreateEx takes a size, so the rectangle is converted: left 10 and right 110 give a width of
  // 100. WS_CHILD is added, and the id therefore goes in the menu parameter.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, zyl::mfc::SafeHwndOf(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                  context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, zyl::mfc::SafeHwndOf(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                  param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCT cs = {};
  cs.dwExStyle = exStyle;
  // A null class name selects the plain class from DefaultClass.
  cs.lpszClass = className != nullptr ? className : DefaultClass();
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = param;
  // The virtual hook can change any field before the window is made or refuse the creation. After
  // a refusal PostNcDestroy may delete the object, so nothing in it is touched before returning.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  zyl::mfc::ThreadState& state = CurrentThreadState();
  // Creations can nest, for instance when a frame makes its children in WM_CREATE. The outer
  // pointer is put back so that its creation can continue.
  CWnd* outer = state.creating;
  state.creating = this;
  HWND hwnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                              cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // AfxWndProc clears the pointer when it ties the object. If it is still this object, no message
  // has passed through AfxWndProc.
  const bool tied = state.creating != this;
  state.creating = outer;
  if (hwnd == nullptr) {
    if (m_hWnd == nullptr && !tied) PostNcDestroy();
    return FALSE;
  }
  // CTreeCtrl::Create is such a case, since the tree-view class has a procedure of its own. The
  // object then misses the messages sent during creation, WM_CREATE among them.
  if (!tied) {
    // A class of another procedure: it never called AfxWndProc, so subclass it now.
    if (!SubclassWindow(hwnd)) {
      ::DestroyWindow(hwnd);
      return FALSE;
    }
  }
  return m_hWnd == hwnd;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  // The handle and the ownership are read beforehand, because the object may no longer exist after
  // the call.
  HWND hwnd = m_hWnd;
  const bool permanent = FromHandlePermanent(hwnd) == this;
  BOOL result = ::DestroyWindow(hwnd);
  // An object that was only attached never saw WM_NCDESTROY. One that did may have
  // deleted itself there (frames, views): it is looked up by handle, not touched.
  if (permanent && FromHandlePermanent(hwnd) == this && !IsWindow(hwnd)) Detach();
  return result;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window's object and then to its parents, up to and including
// stop. For an edit field in a dialog of the main window the order is field, dialog, main window.
// Windows without a permanent object are passed over, and a message without a window gives FALSE.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (wnd != nullptr && wnd->PreTranslateMessage(msg)) return TRUE;
    if (hwnd == stop) break;
  }
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The result of OnWndMsg counts just when it returns TRUE; otherwise the default procedure gives
  // the answer.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed control continues with its original procedure, which holds its built-in
  // behaviour. Other windows go to the system default.
  WNDPROC super = *GetSuperWndProcAddr();
  if (super != nullptr) return CallWindowProcA(super, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Resends the message recorded by CurrentMessageScope with its original parameters, so changes a
// handler made to its arguments have no effect. It is meant to be called while a message is being
// handled.
LRESULT CWnd::Default() {
  const MSG& current = CurrentThreadState().current;
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

// TRUE means that a handler took the message and resultOut holds its answer. FALSE sends it on to
// the default procedure. Commands and notifications leave early, since they are routed by id and
// code instead of by message number.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* resultOut) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (resultOut != nullptr) *resultOut = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    if (lParam == 0) return FALSE;
    if (!OnNotify(wParam, lParam, &result)) return FALSE;
    if (resultOut != nullptr) *resultOut = result;
    return TRUE;
  }

  UINT ctlColor = 0;
  UINT lookup = message;
  if (IsCtlColorMessage(message)) {
    // The map has one entry for the whole family of colour messages. WM_CTLCOLORSTATIC, for
    // example, is looked up as WM_CTLCOLOR with control type 6.
    ctlColor = message - WM_CTLCOLORMSGBOX;
    lookup = WM_CTLCOLOR;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), lookup, 0, 0);
  if (entry == nullptr) return FALSE;

  const zyl::mfc::MessageMapFunction& f = entry->pfn;
  // The macros keep the sign, so a point left of or above the origin stays negative. The value has
  // meaning just for signatures that take a point.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // The signature says which member of the function union is the real type and how the parameters
  // are packed. A mismatch would call the handler with the wrong arguments, so the map entry and
  // the method have to agree.
  switch (entry->nSig) {
    case AfxSig_l_w_l:
      result = (this->*f.l_w_l)(wParam, lParam);
      break;
    case AfxSig_v_w_l:
      (this->*f.v_w_l)(wParam, lParam);
      break;
    case AfxSig_v_v:
      (this->*f.v_v)();
      break;
    case AfxSig_b_v:
      result = (this->*f.b_v)();
      break;
    case AfxSig_u_v:
      result = (this->*f.u_v)();
      break;
    case AfxSig_i_create:
      result = (this->*f.i_create)(reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig_v_b:
      (this->*f.v_b)(static_cast<BOOL>(wParam));
      break;
    case AfxSig_v_b_u:
      (this->*f.v_b_u)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      break;
    case AfxSig_v_b_dw:
      (this->*f.v_b_dw)(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
      break;
    case AfxSig_b_dc:
      result = (this->*f.b_dc)(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    case AfxSig_hbr_dc_w_u:
      result = reinterpret_cast<LRESULT>((this->*f.hbr_dc_w_u)(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), ctlColor));
      break;
    case AfxSig_hbr_dc_u: {
      // Reflected: lParam is the AFX_CTLCOLOR its parent made.
      const AFX_CTLCOLOR* ctl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
      // The parent's ReflectChildNotify call supplies this structure, and FALSE here lets the
      // parent carry on with its own colours.
      if (ctl == nullptr) return FALSE;
      HBRUSH brush = (this->*f.hbr_dc_u)(CDC::FromHandle(ctl->hDC), ctl->nCtlType);
      if (brush == nullptr) return FALSE;  // the control leaves the colours to its parent
      result = reinterpret_cast<LRESULT>(brush);
      break;
    }
    case AfxSig_v_up:
      (this->*f.v_up)(static_cast<UINT_PTR>(wParam));
      break;
    case AfxSig_v_u_u_u:
      (this->*f.v_u_u_u)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_v_u_pt:
      (this->*f.v_u_pt)(static_cast<UINT>(wParam), point);
      break;
    case AfxSig_b_u_s_pt:
      // The wheel distance is signed: a high word of 0xFF88 has to become -120 and not 65416.
      result = (this->*f.b_u_s_pt)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
      break;
    case AfxSig_v_u_u_sb:
      (this->*f.v_u_u_sb)(LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam))),
                          CScrollBar::FromHandle(reinterpret_cast<HWND>(lParam)));
      break;
    case AfxSig_v_w:
      (this->*f.v_w)(FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    case AfxSig_v_u_w_b:
      (this->*f.v_u_w_b)(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0);
      break;
    // lParam is the window being activated and wParam the one being deactivated, so the first
    // argument tells whether this window is the one gaining activation.
    case AfxSig_v_b_w_w:
      (this->*f.v_b_w_w)(reinterpret_cast<HWND>(lParam) == m_hWnd, FromHandle(reinterpret_cast<HWND>(lParam)),
                         FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    case AfxSig_v_u_l:
      (this->*f.v_u_l)(static_cast<UINT>(wParam), lParam);
      break;
    case AfxSig_v_u_i_i:
      (this->*f.v_u_i_i)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    // These coordinates are signed, unlike the width and height in the case above, because a
    // window can lie left of or above the origin.
    case AfxSig_v_i_i:
      (this->*f.v_i_i)(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      break;
    case AfxSig_b_w_u_u:
      result = (this->*f.b_w_u_u)(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_l_pt:
      result = (this->*f.l_pt)(point);
      break;
    case AfxSig_v_w_pt:
      (this->*f.v_w_pt)(FromHandle(reinterpret_cast<HWND>(wParam)), point);
      break;
    case AfxSig_v_i_draw:
      (this->*f.v_i_draw)(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      // The handler returns nothing, so TRUE is supplied to tell the sender that the item was
      // handled. The other owner-draw cases below do the same.
      result = TRUE;
      break;
    case AfxSig_v_i_measure:
      (this->*f.v_i_measure)(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_v_draw:
      (this->*f.v_draw)(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_b_u_dw:
      result = (this->*f.b_u_dw)(static_cast<UINT>(wParam), static_cast<DWORD_PTR>(lParam));
      break;
    case AfxSig_v_mmi:
      (this->*f.v_mmi)(reinterpret_cast<MINMAXINFO*>(lParam));
      break;
    case AfxSig_v_wp:
      (this->*f.v_wp)(reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case AfxSig_v_menu_u_b:
      (this->*f.v_menu_u_b)(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam) != 0);
      break;
    case AfxSig_i_i_compare:
      result = (this->*f.i_i_compare)(static_cast<int>(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      break;
    case AfxSig_v_i_delete:
      (this->*f.v_i_delete)(static_cast<int>(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_i_u_lb_u:
      result = (this->*f.i_u_lb_u)(LOWORD(wParam),
                                   CListBox::FromHandle(reinterpret_cast<HWND>(lParam)),
                                   HIWORD(wParam));
      break;
    default:
      return FALSE;  // a command entry keyed on a window message: not ours to call
  }
  if (resultOut != nullptr) *resultOut = result;
  return TRUE;
}

// A control's notification goes to the control's own object first and then along the command
// route. A menu or accelerator command has no control and is first checked against its update
// handler.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (control == nullptr) {
    // A menu item or accelerator: refused while its update handler disables it.
    if (id == 0) return FALSE;
    class CTestCmdUI : public CCmdUI {
     public:
      BOOL enabled = TRUE;
      void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
      }
      void SetCheck(int) override {}
      void SetText(LPCSTR) override {}
    } state;
    state.m_nID = id;
    // The question takes the same route as the command itself. If no update handler answers,
    // enabled stays TRUE and the command goes ahead.
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // A disabled command is reported as handled, so an accelerator cannot trigger what the menu
    // shows as unavailable.
    if (!state.enabled) return TRUE;
    code = CN_COMMAND;
  } else if (ReflectLastMsg(control)) {
    return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  // The control's own object has the first chance, and the parent's handlers see just what it did
  // not take.
  if (header->hwndFrom != nullptr && ReflectLastMsg(header->hwndFrom, result)) return TRUE;
  AFX_NOTIFY notify = {result, header};
  // The code is packed with WM_NOTIFY in the high word, which keeps notifications apart from
  // command codes in the same map.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(MAKELONG(header->code, WM_NOTIFY)), &notify,
                  nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

// Turns a message the parent received into one for this control's own map, shifted by
// WM_REFLECT_BASE. The shift keeps a control's reflected WM_HSCROLL, for example, apart from one
// sent to the control itself. FALSE means that the parent should handle it.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND: {
      const int code = HIWORD(wParam);
      // The qualified call looks in this object's own handlers and skips overrides such as
      // CView::OnCmdMsg, which would pass the notification on to a document.
      if (!CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr))
        return FALSE;
      if (result != nullptr) *result = 1;
      return TRUE;
    }
    case WM_NOTIFY: {
      NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
      if (header == nullptr) return FALSE;
      // Gives a handler somewhere to write its result when the caller wants none.
      LRESULT ignored = 0;
      AFX_NOTIFY notify = {result != nullptr ? result : &ignored, header};
      return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                  nullptr);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    default:
      if (IsCtlColorMessage(message)) {
        // The structure lives on the stack and is valid for the nested call alone, so a handler
        // must not keep its address.
        AFX_CTLCOLOR ctl = {m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        return OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), result);
      }
      return FALSE;
  }
}

// Lets the child's object see the message its parent is handling now. Just permanent objects take
// part, since a temporary wrapper has no handlers of its own.
BOOL PASCAL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  CWnd* wnd = FromHandlePermanent(child);
  return wnd != nullptr && wnd->SendChildNotifyLastMsg(result);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result) {
  // The message is still the parent's, as recorded by CurrentMessageScope, so this works while the
  // parent is handling it.
  const MSG& current = CurrentThreadState().current;
  return OnChildNotify(current.message, current.wParam, current.lParam, result);
}

// Default handlers.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// The defaults here and below ignore their unpacked arguments, because Default resends the
// original message. An override that calls its base version thus passes on the message as it
// arrived.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() {
  Default();
  // The default procedure has to run first, while the original procedure is still known. Nothing
  // may follow this call, as PostNcDestroy may have deleted the object.
  CWndAccess::ForgetWindow(this);
}
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  LRESULT result = 0;
  // The control may supply its own brush through the reflected message. If it does not, the
  // default procedure chooses the colours.
  if (wnd != nullptr && ReflectLastMsg(wnd->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar* scrollBar) {
  // A scroll bar control gets the message reflected. A null scroll bar means the window's own bar,
  // which goes to the default handling.
  if (scrollBar == nullptr || !ReflectLastMsg(scrollBar->m_hWnd)) Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* scrollBar) {
  if (scrollBar == nullptr || !ReflectLastMsg(scrollBar->m_hWnd)) Default();
}
void CWnd::OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) {
  if (drawItem != nullptr && drawItem->CtlType == ODT_MENU) {
    // For menus hwndItem holds the menu handle and not a window, so the item is drawn by its CMenu
    // object instead of being reflected.
    CMenu* menu = CMenu::FindOwnerDrawMenu(reinterpret_cast<HMENU>(drawItem->hwndItem), drawItem->itemID,
                                           drawItem->itemData);
    if (menu != nullptr) menu->DrawItem(drawItem);
    else Default();
    return;
  }
  if (!ReflectToControl(id, nullptr)) Default();
}
void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measureItem) {
  if (measureItem != nullptr && measureItem->CtlType == ODT_MENU) {
    // The measure structure carries no menu handle, so the owner is searched by item id and data.
    CMenu* menu = CMenu::FindOwnerDrawMenu(nullptr, measureItem->itemID, measureItem->itemData);
    if (menu != nullptr) menu->MeasureItem(measureItem);
    else Default();
    return;
  }
  if (!ReflectToControl(id, nullptr)) Default();
}
int CWnd::OnCompareItem(int id, LPCOMPAREITEMSTRUCT compareItem) {
  if (compareItem == nullptr) return static_cast<int>(Default());
  LRESULT result = 0;
  // The window named in the structure is tried first, and then the control with the given id.
  if (ReflectLastMsg(compareItem->hwndItem, &result) || ReflectToControl(id, &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}
void CWnd::OnDeleteItem(int id, LPDELETEITEMSTRUCT deleteItem) {
  // The default runs just when neither way of reaching the control's object handled the message.
  if (deleteItem == nullptr || (!ReflectLastMsg(deleteItem->hwndItem) && !ReflectToControl(id, nullptr))) Default();
}
int CWnd::OnCharToItem(UINT, CListBox* listBox, UINT) {
  LRESULT result = 0;
  // The list box can answer for itself through the reflected message, and its result is returned
  // unchanged. OnVKeyToItem follows the same path.
  if (listBox != nullptr && ReflectLastMsg(listBox->m_hWnd, &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}
int CWnd::OnVKeyToItem(UINT, CListBox* listBox, UINT) {
  LRESULT result = 0;
  if (listBox != nullptr && ReflectLastMsg(listBox->m_hWnd, &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}
BOOL CWnd::ReflectToControl(int id, LRESULT* result) {
  // Id 0 stands for no control, so nothing is looked up and the caller falls back to its default.
  HWND control = id != 0 ? ::GetDlgItem(m_hWnd, id) : nullptr;
  return control != nullptr && ReflectLastMsg(control, result);
}
void CWnd::OnParentNotify(UINT event, LPARAM lParam) {
  const UINT kind = LOWORD(event);
  // Just creation and destruction carry a child window in lParam. For mouse events it holds
  // coordinates, which must not be read as a handle.
  if ((kind == WM_CREATE || kind == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam))) return;
  Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
void CWnd::OnPaletteIsChanging(CWnd*) { Default(); }
void CWnd::OnFontChange() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnDisplayChange(WPARAM, LPARAM) { return Default(); }
