// MsgWaitForMultipleObjects over the system area's objects.
#include <gtest/gtest.h>

#include <thread>

#include "test_window.h"
#include "win/system/handles.h"
#include "win/system/sync.h"

using namespace wintest;

// Catches a wait that ends on neither the event nor the posted message.
TEST(MsgWait, EndsOnTheEventOrOnInput) {
  HWND w = Make(WS_POPUP, nullptr, RECT{0, 0, 10, 10});
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_TRUE(event);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 20, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  // Another thread sets the event or posts, before or during the wait; either ends it.
  // The limits only catch a wait that never ends.
  std::thread setter([event] { SetEvent(event); });
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60000, QS_ALLINPUT), WAIT_OBJECT_0);
  setter.join();
  std::thread poster([w] { PostMessageA(w, WM_USER, 0, 0); });
  poster.join();
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
  CloseHandle(event);
  DestroyWindow(w);
}
