// Test API of the headless display: a screen of settable size and depth, input
// at points of windows, pixels of windows, and answers for modal loops.
//
// Input calls queue events as real input would: they reach the windows only when
// the thread that owns them pumps its messages (PumpMessages below, or the code
// under test's own loop). Points are client coordinates of the given window.
// Mouse input goes to the window under the point (or the capture); keys go to the
// focus of the thread that owns the foreground window.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "win/base.h"
#include "win/detail/modal.h"

namespace win::headless {

// Screen. Defaults: 1024 x 768, 32 bits per pixel. A change is announced to the
// top-level windows with WM_DISPLAYCHANGE (sent to the caller's own windows,
// queued for other threads' windows).
void SetScreen(int width, int height, int bitsPerPixel);

enum class Button { Left, Right, Middle };

// Mouse. Each call moves the cursor to the point first.
void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, int x, int y, Button button = Button::Left);
void MouseUp(HWND hwnd, int x, int y, Button button = Button::Left);
void Click(HWND hwnd, int x, int y, Button button = Button::Left);
void DoubleClick(HWND hwnd, int x, int y, Button button = Button::Left);
// Press at `from`, `steps` moves on the line to `to`, release at `to`.
void Drag(HWND hwnd, POINT from, POINT to, int steps = 4, Button button = Button::Left);
void Wheel(HWND hwnd, int x, int y, int delta);
// Later input events carry a clock this much further on (double-click timing).
void AdvanceInputClock(DWORD ms);

// Keyboard, by virtual key.
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void Key(UINT virtualKey);  // down and up
// Presses of `modifiers` (VK_CONTROL, VK_SHIFT, VK_MENU), then `virtualKey`, then
// the releases in reverse order.
void Chord(std::initializer_list<UINT> modifiers, UINT virtualKey);
// Types Windows-1252 text: keys of the US layout where one types the character
// (with Shift as needed), a character packet otherwise (accented letters, "€").
void TypeText(const std::string& text);

// Pumps the calling thread's messages (translating and dispatching them) until
// none is waiting: posted and sent messages, input, due timers and paints; WM_QUIT
// is put back. Timers not yet due do not count. Returns the number of messages
// dispatched. The limit only catches a hang: a queue still busy after it ends the
// process with a message saying so, whatever the machine's speed otherwise.
constexpr DWORD kPumpHangLimitMs = 60000;
int PumpMessages(DWORD hangLimitMs = kPumpHangLimitMs);
// Pumps as above and waits for more messages (timers, other threads' posts) until
// `done` is true; a wait longer than the limit ends the process with a message.
void PumpMessagesUntil(const std::function<bool()>& done, DWORD hangLimitMs = kPumpHangLimitMs);

// Pixels. A window's pixels are those of its top-level window's store under the
// window rectangle. Pixel values are 0x00RRGGBB; out of range reads give 0.
uint32_t GetPixel(HWND hwnd, int x, int y);  // client coordinates
bool ReadPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height);  // client area
// Writes the window's client area (the whole window when `wholeWindow`) as PNG.
bool SavePng(HWND hwnd, const char* path, bool wholeWindow = false);

// Modal loops. The handler answers every modal loop that starts; a scripted
// answer, when queued, answers the next one in its place (first in, first out).
void SetModalHandler(win::detail::ModalHandler handler);
void QueueModalAnswer(win::detail::ModalHandler handler);
void ClearModalAnswers();
// Every request seen so far, oldest first; cleared by ClearModalAnswers.
struct SeenModal {
  win::detail::ModalKind kind;
  HWND window;
  HWND owner;
  std::string caption;
  std::string text;
  UINT type;
};
std::vector<SeenModal> ModalRequests();

// MessageBeep calls so far.
int BeepCount();

}  // namespace win::headless
