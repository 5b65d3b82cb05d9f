#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>

#include "test_window.h"

using namespace wintest;

namespace {

constexpr RECT kRect{0, 0, 100, 100};

// A window on a thread of its own, with its own message loop until WM_QUIT.
class UiThread {
 public:
  explicit UiThread(Handler handler) {
    std::promise<HWND> made;
    auto ready = made.get_future();
    done_ = finished_.get_future();
    thread_ = std::thread([this, handler, &made]() mutable {
      HWND w = Make(WS_POPUP, nullptr, kRect, [handler](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_DESTROY) PostQuitMessage(0);
        return handler ? handler(h, m, wp, lp) : DefWindowProcA(h, m, wp, lp);
      });
      made.set_value(w);
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      finished_.set_value();
    });
    hwnd = ready.get();
  }
  ~UiThread() {
    if (thread_.joinable()) {
      if (IsWindow(hwnd)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      thread_.join();
    }
  }
  bool Finished(int ms) { return done_.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready; }
  void Join() { thread_.join(); }

  HWND hwnd = nullptr;

 private:
  std::thread thread_;
  std::promise<void> finished_;
  std::future<void> done_;
};

std::thread::id ThreadOf(HWND) { return std::this_thread::get_id(); }

}  // namespace

// Catches a cross-thread send that runs the procedure on the sender's thread or
// returns before the answer; and a second-thread window that cannot be closed from here.
TEST(CrossThreadSend, AcrossThreadsWhileTheTargetPumps) {
  std::atomic<std::thread::id> ranOn{};
  UiThread ui([&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER + 1) {
      ranOn = ThreadOf(h);
      return static_cast<LRESULT>(wp * 2);
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutA(ui.hwnd, WM_USER + 1, 21, 0, SMTO_NORMAL, 2000, &result));
  EXPECT_EQ(result, 42u);
  EXPECT_NE(ranOn.load(), std::this_thread::get_id());
  EXPECT_EQ(SendMessageA(ui.hwnd, WM_USER + 1, 5, 0), 10);

  // WM_COPYDATA: the data is readable by the receiver while the sender waits.
  static char seen[16];
  UiThread copy([](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_COPYDATA) {
      auto* cd = reinterpret_cast<COPYDATASTRUCT*>(lp);
      memcpy(seen, cd->lpData, cd->cbData);
      return static_cast<LRESULT>(cd->dwData);
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  char text[] = "ciao \xE8";
  COPYDATASTRUCT cd{77, sizeof text, text};
  EXPECT_EQ(SendMessageA(copy.hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd)), 77);
  EXPECT_STREQ(seen, text);

  // Closed from this thread: the other thread destroys it and its loop ends.
  EXPECT_FALSE(DestroyWindow(ui.hwnd));  // not ours to destroy
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  PostMessageA(ui.hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(ui.Finished(2000));
  EXPECT_FALSE(IsWindow(ui.hwnd));
}

// Catches a deadlock when the target sends back to the waiting sender.
TEST(CrossThreadSend, SenderServesMessagesSentToItWhileWaiting) {
  HWND mine = Make(WS_POPUP, nullptr, kRect, [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER + 7) return 100 + static_cast<LRESULT>(wp);
    return DefWindowProcA(h, m, wp, lp);
  });
  UiThread ui([mine](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER + 6) {
      DWORD_PTR back = 0;
      if (!SendMessageTimeoutA(mine, WM_USER + 7, wp, 0, SMTO_NORMAL, 2000, &back)) return -1;
      return static_cast<LRESULT>(back) + 1;
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutA(ui.hwnd, WM_USER + 6, 5, 0, SMTO_NORMAL, 2000, &result));
  EXPECT_EQ(result, 106u);
  EXPECT_TRUE(InSendMessage() == FALSE);
  DestroyWindow(mine);
}

// Catches a time-out that leaves the sender blocked or the late answer crashing.
TEST(CrossThreadSend, TimeoutWhenTheTargetDoesNotPump) {
  std::promise<HWND> made;
  std::promise<void> go;
  std::thread busy([&] {
    HWND w = Make(WS_POPUP, nullptr, kRect);
    made.set_value(w);
    go.get_future().wait();  // not pumping
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    DestroyWindow(w);
  });
  HWND w = made.get_future().get();
  DWORD_PTR result = 1;
  EXPECT_EQ(SendMessageTimeoutA(w, WM_USER, 0, 0, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  go.set_value();
  busy.join();
  EXPECT_FALSE(IsWindow(w));
}

// Catches a reply that does not release the sender before the handler ends.
TEST(CrossThreadSend, ReplyMessageReleasesTheSenderEarly) {
  std::atomic<bool> handlerDone{false};
  UiThread ui([&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER + 9) {
      EXPECT_TRUE(InSendMessage());
      ReplyMessage(55);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      handlerDone = true;
      return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  EXPECT_EQ(SendMessageA(ui.hwnd, WM_USER + 9, 0, 0), 55);
  EXPECT_FALSE(handlerDone.load());
}
