// The window side of a framework view: the messages of an MFC window (T is CView or
// CWnd) turned into the dispatch target's device-independent operations. Mouse points
// go to the target as client pixels (RPoint<float>); a window view maps them to its
// local units. Every handler runs inside the exception guard, so a failure in one
// message is shown and never reaches the message loop.
#pragma once

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCursor.h"
#include "RDragDrop.h"
#include "RDcDrawingSurface.h"
#include "RExceptionGuard.h"
#include "RView.h"
#include "RWindowView.h"
#include "mfc/CWnd.h"
#include "win/controls/control_messages.h"
#include "win/window.h"

template <class T>
class RMessageDispatch : public T {
 public:
  RView* GetDispatchTarget() const { return m_pDispatchTarget; }
  void SetDispatchTarget(RView* target) { m_pDispatchTarget = target; }

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

  // Told once the window exists (after the base's WM_CREATE).
  virtual void OnDispatchWindowCreated() {}

  template <EMouseMessage kKind>
  LRESULT OnMouseKind(WPARAM wParam, LPARAM lParam) {
    if ((kKind == kRightButtonDown || kKind == kRightButtonUp) && m_pDispatchTarget != nullptr &&
        m_pDispatchTarget->IsMouseCaptured()) {
      return 0;
    }
    const RRealPoint point(static_cast<float>(static_cast<int16_t>(LOWORD(lParam))),
                           static_cast<float>(static_cast<int16_t>(HIWORD(lParam))));
    Guarded([&](RView& target) { target.OnXMouseMessage(kKind, point, KeyFlags(wParam)); });
    return this->Default();
  }

  LRESULT OnContextMenuMessage(WPARAM, LPARAM lParam) {
    POINT screen{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    this->ScreenToClient(&screen);
    const RRealPoint point(static_cast<float>(screen.x), static_cast<float>(screen.y));
    Guarded([&](RView& target) { target.OnXMouseMessage(kContextMenu, point, kModifierNone); });
    return 0;
  }

  LRESULT OnCharMessage(WPARAM wParam, LPARAM) {
    const RCharacter character(static_cast<uint16_t>(wParam & 0xFFFF));
    Guarded([&](RView& target) { target.OnXCharacter(character, RView::GetModifierKeyState()); });
    return 0;
  }

  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM) {
    Guarded([&](RView& target) { target.OnXKeyDown(static_cast<uint32_t>(wParam), RView::GetModifierKeyState()); });
    return this->Default();
  }

  LRESULT OnKeyUpMessage(WPARAM wParam, LPARAM) {
    Guarded([&](RView& target) { target.OnXKeyUp(static_cast<uint32_t>(wParam), RView::GetModifierKeyState()); });
    return this->Default();
  }

  LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM) {
    Guarded([](RView& target) { target.OnXSetKeyFocus(); });
    T::OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
  }

  LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM) {
    Guarded([](RView& target) { target.OnXKillKeyFocus(); });
    T::OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
  }

  LRESULT OnPaintMessage(WPARAM, LPARAM) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(this->GetSafeHwnd(), &paint);
    RECT client{};
    ::GetClientRect(this->GetSafeHwnd(), &client);
    RECT area{};
    const bool visible = dc != nullptr && ::IntersectRect(&area, &client, &paint.rcPaint) != FALSE;
    if (visible) {
      Guarded([&](RView& target) {
        RDcDrawingSurface surface;
        if (!surface.Initialize(dc, dc)) return;
        target.OnXRender(surface, RIntRect(area.left, area.top, area.right + 1, area.bottom + 1));
        surface.DetachDCs();
      });
    }
    ::EndPaint(this->GetSafeHwnd(), &paint);
    if (visible) {
      POINT cursor{};
      ::GetCursorPos(&cursor);
      this->ScreenToClient(&cursor);
      const RRealPoint point(static_cast<float>(cursor.x), static_cast<float>(cursor.y));
      Guarded([&](RView& target) { target.OnXMouseMessage(kMouseAfterPaint, point, kModifierNone); });
    }
    return 0;
  }

  // The paint draws the whole area.
  LRESULT OnEraseBackgroundMessage(WPARAM, LPARAM) { return TRUE; }

  LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    T::OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    const RRealSize size(static_cast<float>(LOWORD(lParam)), static_cast<float>(HIWORD(lParam)));
    Guarded([&](RView& target) { target.OnXResize(size); });
    return 0;
  }

  LRESULT OnHScrollMessage(WPARAM wParam, LPARAM) {
    Guarded([&](RView& target) { ScrollTarget(target, SB_HORZ, wParam); });
    return 0;
  }

  LRESULT OnVScrollMessage(WPARAM wParam, LPARAM) {
    Guarded([&](RView& target) { ScrollTarget(target, SB_VERT, wParam); });
    return 0;
  }

  LRESULT OnSetCursorMessage(WPARAM, LPARAM) {
    RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
    RCursor* cursor = globals != nullptr ? globals->m_pCursor : nullptr;
    if (cursor != nullptr) {
      cursor->ClearCursor();
      POINT point{};
      ::GetCursorPos(&point);
      this->ScreenToClient(&point);
      RECT client{};
      ::GetClientRect(this->GetSafeHwnd(), &client);
      if (!::PtInRect(&client, point)) cursor->SetCursor(RCursor::kArrowCursor);
    }
    return TRUE;
  }

  LRESULT OnDisplayChangeMessage(WPARAM wParam, LPARAM lParam) {
    Guarded([](RView& target) { target.OnXDisplayChange(); });
    return T::OnDisplayChange(wParam, lParam);
  }

  LRESULT OnCreateMessage(WPARAM, LPARAM lParam) {
    if (T::OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)) == -1) return -1;
    if (m_pDispatchTarget != nullptr) framework::RegisterDropTargetView(this->GetSafeHwnd(), m_pDispatchTarget);
    OnDispatchWindowCreated();
    return 0;
  }

 private:
  template <class Body>
  void Guarded(Body&& body) {
    if (m_pDispatchTarget == nullptr) return;
    framework::RunGuarded([&] { body(*m_pDispatchTarget); });
  }

  static YModifierKey KeyFlags(WPARAM wParam) {
    YModifierKey modifiers = kModifierNone;
    if ((wParam & MK_SHIFT) != 0) modifiers |= kModifierShift;
    if ((wParam & MK_CONTROL) != 0) modifiers |= kModifierControl;
    return modifiers;
  }

  // Only window views have scroll bars.
  static void ScrollTarget(RView& target, int bar, WPARAM wParam) {
    auto* view = dynamic_cast<RWindowView*>(&target);
    if (view == nullptr) return;
    const uint32_t code = LOWORD(wParam);
    const int32_t position = HIWORD(wParam);
    if (bar == SB_HORZ) view->OnHScroll(code, position);
    else view->OnVScroll(code, position);
  }

  RView* m_pDispatchTarget = nullptr;
};

template <class T>
const AFX_MSGMAP* PASCAL RMessageDispatch<T>::GetThisMessageMap() {
  using ThisClass [[maybe_unused]] = RMessageDispatch<T>;
  typedef T TheBaseClass;
  static const AFX_MSGMAP_ENTRY messageEntries[] = {
      ON_MESSAGE(WM_LBUTTONDOWN, &ThisClass::template OnMouseKind<kLeftButtonDown>)
      ON_MESSAGE(WM_LBUTTONDBLCLK, &ThisClass::template OnMouseKind<kLeftButtonDoubleClick>)
      ON_MESSAGE(WM_LBUTTONUP, &ThisClass::template OnMouseKind<kLeftButtonUp>)
      ON_MESSAGE(WM_MBUTTONDOWN, &ThisClass::template OnMouseKind<kMiddleButtonDown>)
      ON_MESSAGE(WM_MBUTTONDBLCLK, &ThisClass::template OnMouseKind<kMiddleButtonDoubleClick>)
      ON_MESSAGE(WM_MBUTTONUP, &ThisClass::template OnMouseKind<kMiddleButtonUp>)
      ON_MESSAGE(WM_RBUTTONDOWN, &ThisClass::template OnMouseKind<kRightButtonDown>)
      ON_MESSAGE(WM_RBUTTONDBLCLK, &ThisClass::template OnMouseKind<kRightButtonDoubleClick>)
      ON_MESSAGE(WM_RBUTTONUP, &ThisClass::template OnMouseKind<kRightButtonUp>)
      ON_MESSAGE(WM_MOUSEMOVE, &ThisClass::template OnMouseKind<kMouseMove>)
      ON_MESSAGE(WM_CONTEXTMENU, &ThisClass::OnContextMenuMessage)
      ON_MESSAGE(WM_CHAR, &ThisClass::OnCharMessage)
      ON_MESSAGE(WM_KEYDOWN, &ThisClass::OnKeyDownMessage)
      ON_MESSAGE(WM_KEYUP, &ThisClass::OnKeyUpMessage)
      ON_MESSAGE(WM_SETFOCUS, &ThisClass::OnSetFocusMessage)
      ON_MESSAGE(WM_KILLFOCUS, &ThisClass::OnKillFocusMessage)
      ON_MESSAGE(WM_PAINT, &ThisClass::OnPaintMessage)
      ON_MESSAGE(WM_ERASEBKGND, &ThisClass::OnEraseBackgroundMessage)
      ON_MESSAGE(WM_SIZE, &ThisClass::OnSizeMessage)
      ON_MESSAGE(WM_HSCROLL, &ThisClass::OnHScrollMessage)
      ON_MESSAGE(WM_VSCROLL, &ThisClass::OnVScrollMessage)
      ON_MESSAGE(WM_SETCURSOR, &ThisClass::OnSetCursorMessage)
      ON_MESSAGE(WM_DISPLAYCHANGE, &ThisClass::OnDisplayChangeMessage)
      ON_MESSAGE(WM_CREATE, &ThisClass::OnCreateMessage)
  END_MESSAGE_MAP()
