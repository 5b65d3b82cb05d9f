/*
 * Supplies the window and the loopback sockets that the tests share. Messages go from the thread's
 * queue through pumpOnce to proc, which finds its object in the window's user data and appends to
 * mReceived. A window must therefore be pumped on the thread that created it.
 */
#include "socket_test_support.h"

#include <chrono>
#include <thread>

namespace sockettest {

namespace {
constexpr char kClassName[] = "socketTestWindow";
}

RecordingWindow::RecordingWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = kClassName;
  // The result is ignored because later windows register the same class again.
  RegisterClassA(&wc);
  mWindow = CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Messages sent during creation arrive before this pointer is set; proc passes them to the
  // default handler.
  SetWindowLongPtrA(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingWindow::~RecordingWindow() { DestroyWindow(mWindow); }

LRESULT CALLBACK RecordingWindow::proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self && msg >= WM_USER) {
    self->mReceived.push_back({msg, wParam, lParam});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

DWORD RecordingWindow::tick() {
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

void RecordingWindow::pumpOnce() {
  MSG msg;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void RecordingWindow::pumpFor(DWORD ms) {
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
  const DWORD start = tick();
  while (tick() - start < ms) pumpOnce();
}

sockaddr_in loopback(USHORT port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = inet_addr("127.0.0.1");
  return a;
}

SOCKET makeListener(USHORT* port) {
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the host pick a free port, which getsockname then reads back.
  sockaddr_in a = loopback(0);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return INVALID_SOCKET;
  if (listen(s, 4) != 0) return INVALID_SOCKET;
  int len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return s;
}

}  // namespace sockettest
