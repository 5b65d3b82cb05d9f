// What the classes keep per thread: the window map, the window being created, the
// message being handled and the thread object.
#pragma once

#include "handle_map.h"
#include "mfc/CListBox.h"
#include "mfc/CMenu.h"
#include "mfc/CScrollBar.h"
#include "mfc/CWnd.h"

class CDialog;
class CWinThread;

namespace zyl::mfc {

struct ThreadState {
  HandleMap<CWnd, HWND> windows{[](CWnd& wnd, HWND hwnd) { wnd.m_hWnd = hwnd; }};
  // Scroll-message senders that have no scroll-bar object of their own.
  HandleMap<CScrollBar, HWND> scrollBars{[](CScrollBar& bar, HWND hwnd) { bar.m_hWnd = hwnd; }};
  // WM_CHARTOITEM and WM_VKEYTOITEM senders that have no list-box object.
  HandleMap<CListBox, HWND> listBoxes{[](CListBox& box, HWND hwnd) { box.m_hWnd = hwnd; }};
  HandleMap<CMenu, HMENU> menus{[](CMenu& menu, HMENU handle) { menu.m_hMenu = handle; }};
  // Set by CreateEx around CreateWindowEx: the first message of a window of this
  // library's classes ties it to this object.
  CWnd* creating = nullptr;
  // Set by CDialog around the dialog calls: the first message of the dialog
  // procedure ties the dialog to this object.
  CDialog* dialogCreating = nullptr;
  MSG current{};  // the message AfxWndProc is handling, for Default and reflection
  CWinThread* thread = nullptr;
};

ThreadState& CurrentThreadState();

// Ties the next dialog whose procedure runs to `dialog`, for the length of one
// dialog call.
class DialogCreationScope {
 public:
  explicit DialogCreationScope(CDialog* dialog) : m_outer(CurrentThreadState().dialogCreating) {
    CurrentThreadState().dialogCreating = dialog;
  }
  ~DialogCreationScope() { CurrentThreadState().dialogCreating = m_outer; }
  DialogCreationScope(const DialogCreationScope&) = delete;
  DialogCreationScope& operator=(const DialogCreationScope&) = delete;

 private:
  CDialog* m_outer;
};

}  // namespace zyl::mfc
