#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "test_window.h"
#include "win/detail/headless.h"

using namespace wintest;
namespace hl = win::headless;

namespace {

class MessageQueue : public ::testing::Test {
 protected:
  void TearDown() override { DestroyAllTopLevel(); }
};

constexpr RECT kRect{100, 100, 400, 300};

}  // namespace

// Catches a retrieval order other than sent, posted, input, timer, paint.
TEST_F(MessageQueue, OrderOfSentPostedInputTimerAndPaint) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, kRect, [](HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_TIMER) KillTimer(h, wp);
    return DefWindowProcA(h, m, wp, lp);
  });
  ASSERT_TRUE(w);
  hl::PumpMessages();
  TheLog().Clear();

  SetTimer(w, 1, 10, nullptr);
  InvalidateRect(w, nullptr, TRUE);
  hl::Click(w, 20, 20);
  PostMessageA(w, WM_USER + 1, 0, 0);
  std::thread sender([w] { SendMessageA(w, WM_USER + 2, 0, 0); });
  // Wait (bounded) until the send is queued and the timer is due.
  for (int i = 0; i < 200 && !(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  PumpUntil([&] { return !TheLog().Entries(WM_PAINT, w).empty(); });
  sender.join();
  auto order = TheLog().Messages({WM_USER + 1, WM_USER + 2, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_TIMER, WM_PAINT}, w);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_TIMER, WM_PAINT}));
}

// Catches WM_QUIT overtaking posted messages or GetMessage not ending on it.
TEST_F(MessageQueue, QuitEndsGetMessageAfterPostedMessages) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  PostMessageA(w, WM_USER, 0, 0);
  PostQuitMessage(3);
  PostMessageA(w, WM_USER + 5, 0, 0);
  MSG m;
  std::vector<UINT> got;
  while (GetMessageA(&m, nullptr, 0, 0)) got.push_back(m.message);
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER, WM_USER + 5}));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // the quit was taken
}

// Catches a nested pump that loses or reorders messages, as a handler that pumps
// its window's messages during a long search does.
TEST_F(MessageQueue, ReentrantPumpInsideAHandler) {
  static int depth = 0;
  static std::vector<std::pair<UINT, int>> trail;
  trail.clear();
  HWND w = Make(WS_POPUP, nullptr, kRect, [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m >= WM_USER + 10 && m <= WM_USER + 12) trail.push_back({m, depth});
    if (m == WM_USER + 10) {
      ++depth;
      MSG inner;
      while (PeekMessageA(&inner, h, 0, 0, PM_REMOVE)) DispatchMessageA(&inner);
      --depth;
      trail.push_back({0, depth});
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  for (UINT m : {WM_USER + 10, WM_USER + 11, WM_USER + 12}) PostMessageA(w, m, 0, 0);
  hl::PumpMessages();
  std::vector<std::pair<UINT, int>> expected{{WM_USER + 10, 0}, {WM_USER + 11, 1}, {WM_USER + 12, 1}, {0, 0}};
  EXPECT_EQ(trail, expected);
}

// Catches filters that ignore child windows, ranges or the removal flag.
TEST_F(MessageQueue, PeekFiltersAndPurge) {
  HWND parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, kRect);
  HWND child = Make(WS_CHILD | WS_VISIBLE, parent, RECT{0, 0, 100, 100});
  HWND other = Make(WS_POPUP, nullptr, kRect);
  hl::PumpMessages();
  MSG m;
  PostMessageA(child, WM_USER + 3, 0, 0);
  EXPECT_FALSE(PeekMessageA(&m, other, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessageA(&m, parent, 0, 0, PM_NOREMOVE));  // children count with their parent
  EXPECT_EQ(m.hwnd, child);
  EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));

  PostThreadMessageA(GetWindowThreadProcessId(parent, nullptr), WM_USER + 4, 0, 0);
  EXPECT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);

  // The purge of left-button messages leaves moves and keys in the queue.
  SetFocus(child);
  hl::PumpMessages();
  hl::DoubleClick(child, 10, 10);
  hl::Key('A');
  int purged = 0;
  while (PeekMessageA(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE)) ++purged;
  EXPECT_EQ(purged, 4);  // down, up, double click, up
  std::vector<UINT> rest;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message != WM_PAINT) rest.push_back(m.message);
    else ValidateRect(m.hwnd, nullptr);
  EXPECT_EQ(rest, (std::vector<UINT>{WM_MOUSEMOVE, WM_KEYDOWN, WM_KEYUP}));
}

// Catches posting of messages whose data cannot outlive the call, and posting to dead windows.
TEST_F(MessageQueue, PostErrors) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  COPYDATASTRUCT cd{1, 0, nullptr};
  EXPECT_FALSE(PostMessageA(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
  DestroyWindow(w);
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

// Catches a message posted during creation that arrives before the window is shown.
TEST_F(MessageQueue, MessagePostedInCreateArrivesAfterShow) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, kRect, [](HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CREATE) PostMessageA(h, WM_USER + 101, 0, 0);
    return DefWindowProcA(h, m, wp, lp);
  });
  hl::PumpMessages();
  auto order = TheLog().Messages({WM_CREATE, WM_SHOWWINDOW, WM_USER + 101}, w);
  EXPECT_EQ(order, (std::vector<UINT>{WM_CREATE, WM_SHOWWINDOW, WM_USER + 101}));
}

// Catches a MsgWaitForMultipleObjects that ignores its time-out or new input.
TEST_F(MessageQueue, MsgWaitForInput) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  std::thread poster([w] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessageA(w, WM_USER, 0, 0);
  });
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 2000, QS_POSTMESSAGE), WAIT_OBJECT_0);
  poster.join();
  EXPECT_TRUE(PeekMessageA(&m, w, WM_USER, WM_USER, PM_REMOVE));
}
