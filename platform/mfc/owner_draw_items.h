// The item messages a list or combo box gets back from its parent: each goes to the
// control's own virtual of the same name.
#pragma once

#include "win/controls.h"

namespace zyl::mfc {

// FALSE when `message` is not an item message; else the virtual ran and `answer`
// holds what the parent returns (CompareItem's order, TRUE for the others).
template <class Control>
bool DispatchItemMessage(Control& control, UINT message, LPARAM lParam, LRESULT& answer) {
  answer = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      return true;
    case WM_MEASUREITEM:
      control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      return true;
    case WM_COMPAREITEM:
      answer = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return true;
    case WM_DELETEITEM:
      control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      return true;
    default:
      return false;
  }
}

}  // namespace zyl::mfc
