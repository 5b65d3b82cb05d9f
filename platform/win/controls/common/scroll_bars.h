// The scroll bars of the tree view, the list view and the rich edit, kept in
// step with what each control shows.
#pragma once

#include <functional>

#include "common_internal.h"

namespace win::commctrl {

// What a control wants one bar to show: the range [0, max], the page and the
// position. A bar that is not `wanted` is hidden when it was set before.
struct BarWant {
  bool wanted = false;
  int max = 0;
  int page = 0;
  int pos = 0;
  bool keepShown = false;  // shown and disabled while everything fits
  bool operator==(const BarWant&) const = default;
};

class ScrollBars {
 public:
  // Asks `want` for each bar and sets what changed. Showing or hiding a bar
  // changes the client area, so it asks again until both bars are settled; a
  // call made while one runs (the size change it causes) returns at once.
  void Sync(HWND hwnd, const std::function<BarWant(int bar)>& want);

 private:
  struct Shown {
    bool set = false;
    BarWant want;
  };
  bool SyncOne(HWND hwnd, int bar, const BarWant& want, Shown& shown);
  Shown vertical_, horizontal_;
  bool syncing_ = false;
};

// The position an SB_ code asks for, from `pos` by `line` or `page`, within
// [0, last]; the thumb codes read the bar's track position. Unknown codes keep `pos`.
int ScrollTarget(HWND hwnd, int bar, int code, int pos, int line, int page, int last);

// Lines one WM_MOUSEWHEEL asks to move: positive down, by the system's lines per notch.
int WheelLines(WPARAM wp);

// Messages that change nothing a bar shows, so a control need not sync after them.
bool LeavesBarsAlone(UINT message);

}  // namespace win::commctrl
