/*
 * Drives the common-controls animation window by sending it ACM messages and returning its
 * answers.
 */
#include "mfc/CAnimateCtrl.h"

#include "mfc/ModuleState.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(ANIMATE_CLASS, nullptr, style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(LPCSTR fileName) {
  return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(fileName)));
}

BOOL CAnimateCtrl::Open(UINT resourceId) {
  return static_cast<BOOL>(SendMessage(ACM_OPEN, reinterpret_cast<WPARAM>(AfxGetResourceHandle()),
                                       reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(resourceId))));
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
  // Both frames are cut to 16 bits, so UINT(-1) for the end arrives as 0xFFFF, which plays to the
  // last frame.
  return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(static_cast<WORD>(from), static_cast<WORD>(to))));
}

BOOL CAnimateCtrl::Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }

// ACM_OPEN without a name closes the clip.
BOOL CAnimateCtrl::Close() { return static_cast<BOOL>(SendMessage(ACM_OPEN)); }

// Playing one frame once leaves it showing.
BOOL CAnimateCtrl::Seek(UINT frame) { return Play(frame, frame, 1); }
