#include "mfc/CWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CCmdUI.h"
#include "mfc/CScrollBar.h"
#include "mfc/Exceptions.h"
#include "win/detail/headless.h"
#include "win/gdi.h"

namespace {

std::vector<std::string> g_calls;
UINT g_registered = RegisterWindowMessageA("ZylMfcTestMessage");

// A window of this library's own class, with handlers of several signatures.
class CProbeWnd : public CWnd {
 public:
  bool refuseCreate = false;
  bool* destroyedFlag = nullptr;

  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    g_calls.push_back(std::string("create ") + (cs->lpszName != nullptr ? cs->lpszName : ""));
    return refuseCreate ? -1 : 0;
  }
  afx_msg void OnLButtonDown(UINT flags, CPoint point) {
    g_calls.push_back("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) {
    g_calls.push_back("key " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
  }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    g_calls.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  afx_msg LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM) { return 77; }
  afx_msg void OnClicked() { g_calls.push_back("parent clicked"); }
  afx_msg void OnParentNotify(NMHDR*, LRESULT* result) {
    g_calls.push_back("parent notified");
    *result = 11;
  }
  afx_msg void OnOpen() { g_calls.push_back("open"); }
  afx_msg void OnUpdateOpen(CCmdUI* ui) { ui->Enable(openEnabled); }
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    g_calls.push_back("vscroll " + std::to_string(code) + " " + std::to_string(static_cast<int>(position)) +
                      (bar != nullptr ? " bar" : " none"));
  }
  void PostNcDestroy() override {
    if (destroyedFlag != nullptr) *destroyedFlag = true;
  }
  BOOL openEnabled = TRUE;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_USER + 5, &CProbeWnd::OnUserMessage)
  ON_REGISTERED_MESSAGE(g_registered, &CProbeWnd::OnRegistered)
  ON_BN_CLICKED(42, &CProbeWnd::OnClicked)
  ON_NOTIFY(-12, 42, &CProbeWnd::OnParentNotify)
  ON_COMMAND(500, &CProbeWnd::OnOpen)
  ON_UPDATE_COMMAND_UI(500, &CProbeWnd::OnUpdateOpen)
END_MESSAGE_MAP()

// A control that takes its own clicks when asked to.
class CSelfHandlingButton : public CWnd {
 public:
  BOOL keepClicks = TRUE;
  afx_msg BOOL OnReflectedClick() {
    g_calls.push_back("child clicked");
    return keepClicks;
  }
  afx_msg BOOL OnReflectedNotify(NMHDR*, LRESULT* result) {
    g_calls.push_back("child notified");
    *result = 22;
    return keepClicks;
  }
  HBRUSH colours = nullptr;
  afx_msg HBRUSH CtlColor(CDC*, UINT kind) {
    g_calls.push_back("colours " + std::to_string(kind));
    return colours;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfHandlingButton, CWnd)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CSelfHandlingButton::OnReflectedClick)
  ON_NOTIFY_REFLECT_EX(-12, &CSelfHandlingButton::OnReflectedNotify)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A window class with a procedure of its own, as the controls have.
std::vector<UINT> g_foreignMessages;
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_foreignMessages.push_back(message);
  if (message == WM_USER + 9) return 9;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* ForeignClass() {
  static const char* name = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ForeignProc;
    wc.lpszClassName = "ZylMfcForeign";
    RegisterClassA(&wc);
    return "ZylMfcForeign";
  }();
  return name;
}

class CWndTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_foreignMessages.clear();
  }
};

// Catches a window that is not tied to its object from its first message, or
// handlers that receive their arguments cracked wrongly.
TEST_F(CWndTest, OwnClassDispatchesThroughTheMap) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "sonda", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.front(), "create sonda");

  g_calls.clear();
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40));
  wnd.SendMessage(WM_KEYDOWN, 'A', MAKELPARAM(2, 0x1E));
  wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 150));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"down 1 -3,40", "key 65 2 30", "size 0 300x150"}));
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 4, 6), 10);
  EXPECT_EQ(wnd.SendMessage(g_registered), 77);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 6), 0);  // no entry: DefWindowProc
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// Catches a refused creation that leaves a window or a stale map entry.
TEST_F(CWndTest, OnCreateRefusal) {
  CProbeWnd wnd;
  wnd.refuseCreate = true;
  EXPECT_FALSE(wnd.CreateEx(0, nullptr, "no", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// Catches subclassing that loses the original procedure or the object on destruction.
TEST_F(CWndTest, SubclassForeignWindow) {
  HWND hwnd = CreateWindowExA(0, ForeignClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  bool destroyed = false;
  {
    CProbeWnd wnd;
    wnd.destroyedFlag = &destroyed;
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    EXPECT_FALSE(CProbeWnd().SubclassWindow(hwnd));  // one object per window
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 1, 2), 3);  // the map first
    g_foreignMessages.clear();
    EXPECT_EQ(wnd.SendMessage(WM_USER + 9), 9);  // then the window's own procedure
    EXPECT_EQ(g_foreignMessages, std::vector<UINT>{WM_USER + 9});

    EXPECT_EQ(wnd.UnsubclassWindow(), hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 5, 1, 2), 0);  // the map no longer sees it

    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
  }
}

// Catches windows of other classes made through CreateEx that are never tied.
TEST_F(CWndTest, CreateExOfForeignClassSubclasses) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, ForeignClass(), "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 2, 2), 4);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 9), 9);
}

// Catches temporary objects that are kept, or permanent ones that are replaced.
TEST_F(CWndTest, FromHandleTemporaryObjects) {
  HWND hwnd = CreateWindowExA(0, ForeignClass(), "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  CWnd* temporary = CWnd::FromHandle(hwnd);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, hwnd);
  EXPECT_EQ(CWnd::FromHandle(hwnd), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  {
    CWnd permanent;
    ASSERT_TRUE(permanent.Attach(hwnd));  // takes the place of the temporary
    EXPECT_EQ(CWnd::FromHandle(hwnd), &permanent);
    EXPECT_EQ(permanent.Detach(), hwnd);
  }
  EXPECT_TRUE(IsWindow(hwnd));  // detached: not destroyed with the object
  CWnd::DeleteTempMap();
  DestroyWindow(hwnd);
}

// Catches control notifications routed past the control's own reflection entry, or
// the parent missing them when the control passes them on.
TEST_F(CWndTest, CommandsAndReflection) {
  CProbeWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  CSelfHandlingButton button;
  ASSERT_TRUE(button.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 42));
  g_calls.clear();

  const WPARAM click = MAKEWPARAM(42, BN_CLICKED);
  parent.SendMessage(WM_COMMAND, click, reinterpret_cast<LPARAM>(button.m_hWnd));
  button.keepClicks = FALSE;
  parent.SendMessage(WM_COMMAND, click, reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child clicked", "child clicked", "parent clicked"}));

  // A menu command whose update handler disables it is refused.
  g_calls.clear();
  parent.SendMessage(WM_COMMAND, 500, 0);
  parent.openEnabled = FALSE;
  parent.SendMessage(WM_COMMAND, 500, 0);
  EXPECT_EQ(g_calls, std::vector<std::string>{"open"});
  EXPECT_FALSE(parent.OnCmdMsg(501, CN_COMMAND, nullptr, nullptr));
}

// The notification record as the controls send it.
struct NotifyRecord {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

// Catches WM_NOTIFY and WM_CTLCOLOR* that skip the control's own entries, or that
// the parent misses when the control declines them.
TEST_F(CWndTest, NotifyAndColourReflection) {
  CProbeWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  CSelfHandlingButton button;
  ASSERT_TRUE(button.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 42));
  g_calls.clear();

  NotifyRecord record = {button.m_hWnd, 42, static_cast<UINT>(-12)};
  const LPARAM notify = reinterpret_cast<LPARAM>(&record);
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, notify), 22);
  button.keepClicks = FALSE;
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, notify), 11);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child notified", "child notified", "parent notified"}));

  g_calls.clear();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  button.colours = brush;
  HDC dc = GetDC(button.m_hWnd);
  EXPECT_EQ(parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button.m_hWnd)),
            reinterpret_cast<LRESULT>(brush));
  button.colours = nullptr;  // declined: the parent's default answers
  EXPECT_NE(parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button.m_hWnd)),
            reinterpret_cast<LRESULT>(brush));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"colours 3", "colours 6"}));
  ReleaseDC(button.m_hWnd, dc);
  DeleteObject(brush);
}

class CThrowingWnd : public CWnd {
 public:
  bool failCreate = false;
  afx_msg int OnCreate(LPCREATESTRUCT) {
    if (failCreate) AfxThrowUserException();
    return 0;
  }
  afx_msg LRESULT OnWork(WPARAM, LPARAM) {
    AfxThrowNotSupportedException();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
  ON_WM_CREATE()
  ON_MESSAGE(WM_USER + 1, &CThrowingWnd::OnWork)
END_MESSAGE_MAP()

// Catches exceptions of handlers that unwind through the window manager instead of
// being reported, and a failed OnCreate that still makes a window.
TEST_F(CWndTest, HandlerExceptionsAreReported) {
  win::headless::ClearModalAnswers();
  CThrowingWnd refused;
  refused.failCreate = true;
  EXPECT_FALSE(refused.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(refused.m_hWnd, nullptr);
  EXPECT_TRUE(win::headless::ModalRequests().empty());  // the user was told already

  CThrowingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(wnd.SendMessage(WM_USER + 1), 0);
  auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Operazione non supportata");
  EXPECT_TRUE(IsWindow(wnd.m_hWnd));
}

// Catches scroll messages cracked with the wrong sign or sender.
TEST_F(CWndTest, ScrollSenderAndPosition) {
  CProbeWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  HWND bar = CreateWindowExA(0, ForeignClass(), "", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, nullptr, nullptr, nullptr);
  g_calls.clear();
  parent.SendMessage(WM_VSCROLL, MAKEWPARAM(5, static_cast<WORD>(-2)), reinterpret_cast<LPARAM>(bar));
  parent.SendMessage(WM_VSCROLL, MAKEWPARAM(1, 0), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"vscroll 5 -2 bar", "vscroll 1 0 none"}));
}

// Catches centring that ignores the owner or lets the window leave the screen.
TEST_F(CWndTest, CenterWindow) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 50, owner.m_hWnd, nullptr));
  popup.CenterWindow();
  CRect rect;
  popup.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(250, 225, 350, 275));

  CWnd big;
  ASSERT_TRUE(big.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 200, owner.m_hWnd, nullptr));
  owner.MoveWindow(-500, -500, 100, 100);
  big.CenterWindow();
  big.GetWindowRect(&rect);
  CRect work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(rect.TopLeft(), work.TopLeft());

  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 40, 20), &owner, 7));
  owner.MoveWindow(0, 0, 200, 100);
  child.CenterWindow();
  child.GetWindowRect(&rect);
  owner.ScreenToClient(&rect);
  CRect client;
  owner.GetClientRect(&client);
  EXPECT_EQ(rect.CenterPoint(), CPoint(client.Width() / 2, client.Height() / 2));
}

}  // namespace
