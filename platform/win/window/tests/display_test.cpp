/*
 * Checks screen metrics, scripted modal answers and window geometry through the public window
 * calls and the headless controls. The screen settings, the message log and the modal script are
 * shared by the whole process, so the tests clear what they count on first and put back what they
 * changed.
 */
#include <gtest/gtest.h>

#include "test_window.h"
#include "win/detail/headless.h"
#include "win/detail/modal.h"
#include "win/detail/screen.h"

using namespace wintest;
namespace hl = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

// Catches metrics that do not follow the screen a test sets, and a missing announcement.
TEST(Display, ScreenSizeAndDepth) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(win::detail::ScreenColorDepth(), 32);
  HWND w = Make(WS_POPUP, nullptr, RECT{0, 0, 10, 10});
  // Drops the messages from creating the window, so only the screen change is counted.
  TheLog().Clear();
  hl::SetScreen(640, 480, 8);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(win::detail::ScreenColorDepth(), 8);
  auto changes = TheLog().Entries(WM_DISPLAYCHANGE, w);
  ASSERT_EQ(changes.size(), 1u);
  // The message carries the colour depth in wParam and the new width and height packed in lParam.
  EXPECT_EQ(changes[0].wParam, 8u);
  EXPECT_EQ(changes[0].lParam, MAKELPARAM(640, 480));
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.right, 640);
  // Restores the size and depth that the first checks of this test expect.
  hl::SetScreen(1024, 768, 32);
  DestroyWindow(w);
}

// Catches a modal hook that lets a loop wait for a person, or ignores the script's order.
TEST(Display, ModalLoopsAreAnsweredByTheScript) {
  // Leftover answers or a handler would hide the default replies checked next.
  hl::ClearModalAnswers();
  hl::SetModalHandler(nullptr);
  ModalRequest box{ModalKind::MessageBox, nullptr, nullptr, "Titolo", "Testo", 4 /* MB_YESNO */};
  EXPECT_EQ(win::detail::NotifyModalLoopStart(box), IDNO);  // no handler: declined
  ModalRequest dialog{ModalKind::Dialog, reinterpret_cast<HWND>(0x1234), nullptr, nullptr, nullptr, 0};
  // The defaults depend on the request: a Yes/No box is answered No, a dialog is cancelled.
  EXPECT_EQ(win::detail::NotifyModalLoopStart(dialog), IDCANCEL);

  hl::SetModalHandler([](const ModalRequest&) -> INT_PTR { return IDOK; });
  // Used up by one request, so the box after it falls through to the handler.
  hl::QueueModalAnswer([](const ModalRequest& r) -> INT_PTR { return r.kind == ModalKind::Dialog ? 42 : 0; });
  EXPECT_EQ(win::detail::NotifyModalLoopStart(dialog), 42);  // the queued answer first
  EXPECT_EQ(win::detail::NotifyModalLoopStart(box), IDOK);   // then the handler
  auto seen = hl::ModalRequests();
  // Requests are recorded in order whoever answers them: box, dialog, dialog, box. Index 2 is
  // therefore the second dialog.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].text, "Testo");
  EXPECT_EQ(seen[2].window, reinterpret_cast<HWND>(0x1234));
  hl::SetModalHandler(nullptr);
  hl::ClearModalAnswers();
}

// Catches geometry that confuses window, client and screen coordinates.
TEST(Display, GeometryAndHitTesting) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{100, 50, 400, 250});
  HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, top, RECT{10, 20, 60, 70});
  RECT wr, cr;
  GetWindowRect(top, &wr);
  GetClientRect(top, &cr);
  EXPECT_EQ(wr.left, 100);
  EXPECT_EQ(wr.right - wr.left, 300);
  // Works backwards: the client area grown by the frame must give the 300 by 200 window again.
  RECT adjusted = cr;
  AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(adjusted.right - adjusted.left, 300);
  EXPECT_EQ(adjusted.bottom - adjusted.top, 200);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  POINT q{0, 0};
  ClientToScreen(top, &q);
  EXPECT_EQ(p.x, q.x + 11);  // child at 10 plus its 1-pixel border
  EXPECT_EQ(WindowFromPoint(POINT{p.x + 5, p.y + 5}), child);
  // Client point (200, 100) lies beyond the child, which ends at (60, 70), so the parent is hit.
  EXPECT_EQ(WindowFromPoint(POINT{q.x + 200, q.y + 100}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
  // A point outside the parent's client area gives null, not the parent.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{-5, 25}), nullptr);
  POINT pts[1] = {{0, 0}};
  MapWindowPoints(child, top, pts, 1);
  EXPECT_EQ(pts[0].x, 11);
  // The hit test takes screen coordinates: one pixel in from the corner is the sizing frame, while
  // 50 across and 10 down is the caption.
  EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 1, wr.top + 1)), HTTOPLEFT);
  EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 50, wr.top + 10)), HTCAPTION);
  // A resizable window keeps to its track sizes.
  MoveWindow(top, 0, 0, 20, 20, TRUE);
  GetWindowRect(top, &wr);
  // The requested width of 20 is raised to the minimum track width.
  EXPECT_EQ(wr.right - wr.left, GetSystemMetrics(SM_CXMINTRACK));
  ShowWindow(top, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(top));
  DestroyWindow(top);
}
