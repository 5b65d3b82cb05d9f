// Animation control: shows the frames of a clip one after another on a timer.
// Without ACS_CENTER the control takes the clip's size; with ACS_TRANSPARENT the
// colour of the first frame's top-left pixel shows the parent's background.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "avi_reader.h"
#include "common_internal.h"

namespace win::commctrl {
namespace {

constexpr UINT_PTR kFrameTimer = 1;

// One per window, made and freed by TrackState. `pixels` holds the decoded picture of `frame` and
// is empty when no clip is open or decoding failed; `from` and `to` are both inclusive. `playing`
// goes with the kFrameTimer timer.
struct Animation {
  HWND hwnd = nullptr;
  avi::Clip clip;
  bool open = false;
  int frame = 0, from = 0, to = 0;
  int repeat = 0;  // plays left; -1 for ever
  bool playing = false;
  std::vector<uint32_t> pixels;
};

// An integer id is looked up as an "AVI" resource, any other name is opened as a file. Either way
// the whole clip is gathered in memory and handed to avi::Read. A failure can leave a.clip reset
// or half filled, so the caller must keep `open` false.
bool Load(Animation& a, HINSTANCE instance, LPCSTR name) {
  std::vector<uint8_t> bytes;
  if (IS_INTRESOURCE(name)) {
    HRSRC resource = FindResourceA(instance, name, "AVI");
    if (!resource) return false;
    HGLOBAL data = LoadResource(instance, resource);
    auto* p = static_cast<const uint8_t*>(LockResource(data));
    if (!p) return false;
    bytes.assign(p, p + SizeofResource(instance, resource));
  } else {
    FILE* f = fopen(Utf8FromAnsi(name).c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < (64u << 20)) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
  }
  return avi::Read(bytes.data(), bytes.size(), a.clip);
}

// Decodes here and not in Paint, so that repaints reuse the pixels. A failed decode empties them,
// and Paint then draws just the background.
void Show(Animation& a, int frame) {
  a.frame = frame;
  if (!avi::Decode(a.clip, frame, a.pixels)) a.pixels.clear();
  InvalidateRect(a.hwnd, nullptr, FALSE);
}

// Does nothing unless playing, so one play gives one ACN_STOP. The flag is cleared before the
// parent is told, so a parent that sends ACM_PLAY from its handler finds the control stopped.
void Stop(Animation& a) {
  if (!a.playing) return;
  a.playing = false;
  KillTimer(a.hwnd, kFrameTimer);
  SendCommand(a.hwnd, ACN_STOP);
}

void Paint(Animation& a) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(a.hwnd, &ps);
  RECT c;
  GetClientRect(a.hwnd, &c);
  HWND parent = GetParent(a.hwnd);
  HBRUSH background = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                     reinterpret_cast<LPARAM>(a.hwnd)))
                             : nullptr;
  if (!background) background = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &c, background);
  if (a.open && !a.pixels.empty()) {
    int w = a.clip.width, h = a.clip.height;
    int x = 0, y = 0;
    // A 60-pixel clip in a 100-pixel client starts at x = 20; a larger clip gets a negative start
    // and is cropped at both sides.
    if (StyleOf(a.hwnd) & ACS_CENTER) x = (c.right - w) / 2, y = (c.bottom - h) / 2;
    std::vector<uint32_t> pixels = a.pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height marks the rows as top-down, the order Decode writes them in.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    if (StyleOf(a.hwnd) & ACS_TRANSPARENT) {
      // Key pixels: black in the image, white in the mask, so the ground stays.
      std::vector<uint32_t> first;
      // The key comes from frame 0 whichever frame is showing, so the transparent colour stays the
      // same through the clip.
      avi::Decode(a.clip, 0, first);
      uint32_t key = first.empty() ? 0 : first[0];
      std::vector<uint32_t> mask(pixels.size());
      for (size_t i = 0; i < pixels.size(); ++i) {
        mask[i] = pixels[i] == key ? 0xFFFFFF : 0;
        if (pixels[i] == key) pixels[i] = 0;
      }
      // The AND must come before the OR: a key pixel gives (ground & FFFFFF) | 0 = ground, any
      // other gives (ground & 0) | pixel = pixel.
      StretchDIBits(dc, x, y, w, h, 0, 0, w, h, mask.data(), &info, DIB_RGB_COLORS, SRCAND);
      StretchDIBits(dc, x, y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCPAINT);
    } else {
      StretchDIBits(dc, x, y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
  }
  EndPaint(a.hwnd, &ps);
}

LRESULT CALLBACK AnimateProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Animation* a = TrackState<Animation>(hwnd, message);
  if (!a) return DefWindowProcA(hwnd, message, wp, lp);
  switch (message) {
    case ACM_OPENA: {
      // The old clip is stopped first so the parent gets its ACN_STOP. If loading then fails, the
      // control stays empty and ACM_PLAY is refused.
      Stop(*a);
      a->open = false;
      a->pixels.clear();
      InvalidateRect(hwnd, nullptr, TRUE);
      if (!lp) return TRUE;  // closing
      HINSTANCE instance = wp ? reinterpret_cast<HINSTANCE>(wp)
                              : reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
      if (!Load(*a, instance, reinterpret_cast<LPCSTR>(lp))) return FALSE;
      a->open = true;
      if (!(StyleOf(hwnd) & ACS_CENTER))
        SetWindowPos(hwnd, nullptr, 0, 0, a->clip.width, a->clip.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      Show(*a, 0);
      if (StyleOf(hwnd) & ACS_AUTOPLAY) SendMessageA(hwnd, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF));
      return TRUE;
    }
    case ACM_PLAY: {
      if (!a->open) return FALSE;
      int last = static_cast<int>(a->clip.frames.size()) - 1;
      int from = LOWORD(lp), to = HIWORD(lp) == 0xFFFF ? last : HIWORD(lp);
      // With 10 frames, MAKELONG(2, 0xFFFF) plays 2 to 9. An end past the last frame is refused,
      // not clamped.
      if (from > last || to > last || from > to) return FALSE;
      a->from = from;
      a->to = to;
      a->repeat = static_cast<int>(wp);
      Show(*a, from);
      if (from == to && a->repeat == 1) return TRUE;  // a seek
      a->playing = true;
      SendCommand(hwnd, ACN_START);
      // The default 66666 microseconds gives 66 ms; the floor of 10 ms also covers a clip that
      // states 0.
      SetTimer(hwnd, kFrameTimer, std::max<UINT>(10, a->clip.microsecondsPerFrame / 1000), nullptr);
      return TRUE;
    }
    case ACM_STOP: Stop(*a); return TRUE;
    case WM_TIMER:
      // A tick already queued when the timer was killed can still arrive; the flag drops it.
      if (wp != kFrameTimer || !a->playing) return 0;
      // The repeat count changes only at the end of the range. Frames 0 to 2 with repeat 2 show 0,
      // 1, 2, then the count drops to 1 and 0, 1, 2 show again, then it reaches 0 and playing
      // stops on frame 2. A negative count is not decremented.
      if (a->frame < a->to) {
        Show(*a, a->frame + 1);
      } else if (a->repeat < 0 || --a->repeat > 0) {
        Show(*a, a->from);
      } else {
        Stop(*a);
      }
      return 0;
    // Paint fills the whole client area itself, so erasing first would just flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*a); return 0;
    case WM_DESTROY: KillTimer(hwnd, kFrameTimer); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterAnimateClass() {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = AnimateProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = ANIMATE_CLASSA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
