/*
 * Keeps one Windows caret in step with a view that owns it, from a rectangle in the view's own
 * coordinates. Showing and hiding are counted, and the caret is visible only at level zero.
 * RAutoCaret hides the application's caret for the length of a scope and relies on that count to
 * nest.
 */
#include "RCaret.h"

#include <algorithm>
#include <cmath>

#include "R2dTransform.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RView.h"
#include "win/window.h"

RCaret::~RCaret() {
  if (m_pWindow != nullptr) ::DestroyCaret();
}

void RCaret::SetCaretOwner(RView* owner) {
  if (owner == m_pOwner) return;
  if (m_pWindow != nullptr) {
    ::DestroyCaret();
    m_pWindow = nullptr;
  }
  m_pOwner = owner;
  // A new owner starts hidden, so one ShowCaret call is needed before its caret appears.
  m_HideLevel = 1;
}

void RCaret::SetCaretRect(const RRealRect& rect) {
  m_Rect = rect;
  UpdateWindowCaret();
}

void RCaret::ShowCaret() {
  if (m_HideLevel > 0) --m_HideLevel;
  UpdateWindowCaret();
}

void RCaret::HideCaret() {
  ++m_HideLevel;
  if (m_pWindow != nullptr) ::HideCaret(static_cast<HWND>(m_pWindow));
}

void RCaret::ForgetView(const RView* view) {
  if (view == m_pOwner) SetCaretOwner(nullptr);
}

void RCaret::UpdateWindowCaret() {
  if (m_pOwner == nullptr) return;
  HWND window = m_pOwner->GetViewWindow();
  if (window == nullptr) return;
  R2dTransform transform;
  m_pOwner->GetViewTransform(transform, true);
  const RRealRect device = (RRealVectorRect(m_Rect) * transform).GetBoundingRect();
  // A thin caret can round to nothing, as 0.3 pixels does, so each side is at least one pixel.
  const int width = std::max(1, static_cast<int>(std::lround(device.Width())));
  const int height = std::max(1, static_cast<int>(std::lround(device.Height())));
  if (m_pWindow != window) {
    if (m_pWindow != nullptr) ::DestroyCaret();
    m_pWindow = window;
  }
  ::CreateCaret(window, nullptr, width, height);
  ::SetCaretPos(static_cast<int>(std::lround(device.left)), static_cast<int>(std::lround(device.top)));
  // CreateCaret replaces the former caret with a hidden one, so the system's own hide count starts
  // afresh and one call is enough.
  if (m_HideLevel == 0) ::ShowCaret(window);
}

namespace {

RCaret* ApplicationCaret() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pCaret : nullptr;
}

}  // namespace

RAutoCaret::RAutoCaret() : m_pCaret(ApplicationCaret()) {
  if (m_pCaret != nullptr) m_pCaret->HideCaret();
}

RAutoCaret::~RAutoCaret() {
  if (m_pCaret != nullptr) m_pCaret->ShowCaret();
}
