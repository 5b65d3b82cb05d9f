#include <gtest/gtest.h>

#include <chrono>

#include "test_window.h"

using namespace wintest;

namespace {

constexpr RECT kRect{0, 0, 100, 100};

int gProcCalls = 0;
void CALLBACK CountingProc(HWND, UINT msg, UINT_PTR, DWORD) {
  if (msg == WM_TIMER) ++gProcCalls;
}

}  // namespace

// Catches timers that fire too often, never, or after KillTimer. How rarely a
// timer fires depends on the machine's load, so only the lower bound of the
// time seven ticks take is checked.
TEST(Timers, CadenceNoFasterThanIntervalAndKill) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  TheLog().Clear();
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(SetTimer(w, 7, 50, nullptr), 7u);
  ASSERT_TRUE(PumpUntil([w] { return TheLog().Entries(WM_TIMER, w).size() >= 7; }));
  // The timers' clock counts whole milliseconds: the first period may be short by
  // less than one.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(7 * 50 - 1));
  for (const Entry& e : TheLog().Entries(WM_TIMER, w)) EXPECT_EQ(e.wParam, 7u);
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_FALSE(KillTimer(w, 7));
  TheLog().Clear();
  PumpUntil([] { return false; }, 120);
  EXPECT_TRUE(TheLog().Entries(WM_TIMER, w).empty());
  DestroyWindow(w);
}

// Catches timer procedures that are not called, or called for a stale message.
TEST(Timers, ThreadTimerWithProcedure) {
  gProcCalls = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 10, CountingProc);
  ASSERT_NE(id, 0u);
  PumpUntil([] { return gProcCalls >= 3; });
  EXPECT_GE(gProcCalls, 3);
  EXPECT_TRUE(KillTimer(nullptr, id));
  int before = gProcCalls;
  MSG forged{nullptr, WM_TIMER, id, reinterpret_cast<LPARAM>(&CountingProc), 0, {}};
  DispatchMessageA(&forged);  // the timer is gone: its procedure is not called
  EXPECT_EQ(gProcCalls, before);
}

// Catches a replaced timer that keeps its old period, and timers surviving their window.
TEST(Timers, ResetAndDestroy) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  SetTimer(w, 1, 600000, nullptr);
  SetTimer(w, 1, 10, nullptr);  // same id: replaces
  TheLog().Clear();
  EXPECT_TRUE(PumpUntil([&] { return !TheLog().Entries(WM_TIMER, w).empty(); }));
  DestroyWindow(w);
  EXPECT_FALSE(KillTimer(w, 1));
}
