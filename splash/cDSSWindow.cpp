/*
 * Puts up the splash picture as a dialog and turns its input into calls on the display object.
 * While the dialog is being made, its creation message stores the object's pointer in the window.
 * The dialog procedure and the check box's replacement procedure both fetch the object from there,
 * so neither needs a global. Painting, palette, mouse, timer and closing messages then go through
 * one handler, and the handle is cleared as the window's last message arrives, which is how the
 * other methods know it is gone.
 */
#include "cDSSWindow.h"

#include "cDSSDisplay.h"
#include "cDSSHotspot.h"
#include "cDSSImage.h"
#include "splash_resources.h"
#include "trace.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/resource.h"

namespace {

void report_creation_error() {
  // Fetched before anything else, since later calls on this thread may overwrite the error code.
  const DWORD error = GetLastError();
  dss::trace("*** Error %d (0x%X) creating DSS window!\n", static_cast<int>(error), static_cast<unsigned>(error));
}

}  // namespace

cDSSWindow::cDSSWindow(cDSSDisplay& display, const cDSSImage& image, const DSSDeviceInfo& device)
    : m_display(display), m_image(image), m_device(device) {}

cDSSWindow::~cDSSWindow() {
  // The display thread destroys the window when it ends; this covers a window that
  // its thread never got to end.
  if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
}

bool cDSSWindow::create(bool programActive) {
  // Dialog 101 has no WS_VISIBLE: it is made hidden, its check box laid out in the
  // template font's dialog units by the dialog code.
  if (!CreateDialogParamA(m_device.instance, MAKEINTRESOURCEA(IDD_SPLASH), m_device.owner, dialogProc,
                          reinterpret_cast<LPARAM>(this))) {
    report_creation_error();
    return false;
  }
  const int width = m_image.width();
  const int height = m_image.height();
  int boxHeight = 0;
  // A check box that cannot be made leaves the image alone in the window.
  m_checkBox = GetDlgItem(m_window, IDC_DEACTIVATE);
  if (m_checkBox) {
    // The template's own text stays for an active program, and also when the string cannot be
    // loaded.
    if (!programActive) {
      char activate[256] = {};
      if (LoadStringA(m_device.instance, IDS_ACTIVATE, activate, sizeof activate) > 0)
        SetWindowTextA(m_checkBox, activate);
    }
    RECT boxRect;
    if (GetWindowRect(m_checkBox, &boxRect)) boxHeight = boxRect.bottom - boxRect.top;
    // The keyboard focus goes to the check box, so keys arrive there and not at the dialog. Its
    // own procedure is kept because checkBoxProc passes on whatever it does not take.
    m_checkBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_checkBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(checkBoxProc)));
  }

  // The client area needs the picture plus twice the check box's height. With a 640 by 480
  // picture, a frame of 3 and a box 20 high, the window is 640 + 6 + 1 = 647 wide and 480 + 3 + 40
  // = 523 high.
  const int windowWidth = width + 2 * GetSystemMetrics(SM_CXDLGFRAME) + 1;
  const int windowHeight = height + GetSystemMetrics(SM_CYDLGFRAME) + 2 * boxHeight;
  RECT work;
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    SetRect(&work, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  // Offsets start from the work area's corner, which is not 0, 0 when a taskbar sits at the left
  // or top. A window larger than the area sticks out about equally on both sides.
  const int x = work.left + (work.right - work.left - windowWidth) / 2;
  const int y = work.top + (work.bottom - work.top - windowHeight) / 2;
  if (!SetWindowPos(m_window, nullptr, x, y, windowWidth, windowHeight, SWP_NOZORDER | SWP_NOACTIVATE)) {
    report_creation_error();
    // Destroying the window clears m_window through WM_NCDESTROY, so the destructor does not try
    // again.
    DestroyWindow(m_window);
    return false;
  }
  // Half a box height stays free above the check box: with a height of 480 and a box of 20 it
  // covers rows 490 to 509.
  if (m_checkBox) MoveWindow(m_checkBox, 0, height + boxHeight / 2, width, boxHeight, FALSE);

  ShowWindow(m_window, SW_SHOW);
  SetForegroundWindow(m_window);
  if (m_checkBox) SetFocus(m_checkBox);
  return true;
}

// Adds to the hot spots already there. Each is allocated on its own, so m_pressed stays valid when
// the vector grows.
void cDSSWindow::addHotspots(const std::vector<dss::DSSHotspotRecord>& hotspots) {
  for (const auto& hotspot : hotspots) m_hotspots.push_back(std::make_unique<cDSSHotspot>(hotspot));
}

// m_checkBox keeps its old value after the window is destroyed; the test of m_window makes the
// answer false from then on.
bool cDSSWindow::isChecked() const {
  return m_checkBox && m_window && IsDlgButtonChecked(m_window, IDC_DEACTIVATE) == BST_CHECKED;
}

INT_PTR CALLBACK cDSSWindow::dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<cDSSWindow*>(lParam);
    SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    self->m_window = hwnd;
    return FALSE;  // the focus goes to the check box once the window is shown
  }
  auto* self = reinterpret_cast<cDSSWindow*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  // Messages that come before WM_INITDIALOG or after WM_NCDESTROY find no object and get the
  // default handling.
  if (!self) return FALSE;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    self->m_window = nullptr;
    return FALSE;
  }
  LRESULT result = 0;
  if (!self->onMessage(hwnd, message, wParam, lParam, result)) return FALSE;
  // A dialog procedure's return value only says whether the message was handled; the message's
  // real result has to travel through this slot. After kQuitMessage the window no longer exists
  // and the call has no effect.
  SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

bool cDSSWindow::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      paint(hwnd);
      return true;
    case WM_QUERYNEWPALETTE:
      result = realizePalette(hwnd) ? TRUE : FALSE;
      return true;
    case WM_PALETTECHANGED:
      // The window that changed the palette gets this message too; answering its own change would
      // set off another one.
      if (reinterpret_cast<HWND>(wParam) != hwnd) realizePalette(hwnd);
      return true;
    case WM_LBUTTONDOWN: {
      m_pressed = nullptr;
      // The picture is drawn unscaled at 0, 0, so client coordinates are picture coordinates.
      // Where hot spots overlap, the one added first wins.
      for (const auto& hotspot : m_hotspots) {
        if (hotspot->contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
          m_pressed = hotspot.get();
          break;
        }
      }
      return true;
    }
    case WM_LBUTTONUP: {
      // A click counts only when the button goes down and comes up in the same hot spot.
      const cDSSHotspot* pressed = m_pressed;
      m_pressed = nullptr;
      if (pressed && pressed->contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
        m_display.activateHotspot(hwnd, *pressed);
      }
      return true;
    }
    case WM_TIMER:
      m_display.onTimer(hwnd);
      return true;
    case WM_CLOSE:
      // No caption and no close box: only the desktop asks. Take it as the keys.
      if (m_closable) m_display.onCloseKey(hwnd);
      return true;
    case kQuitMessage:
      // A window can be destroyed only by the thread that made it, so other threads have to send
      // this message instead.
      DestroyWindow(hwnd);
      PostQuitMessage(0);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK cDSSWindow::checkBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<cDSSWindow*>(GetWindowLongPtrA(GetParent(hwnd), DWLP_USER));
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  // Once closing is allowed, the space bar closes the splash and no longer toggles the box; before
  // that it still does.
  if (message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_SPACE) && self->m_closable) {
    self->m_display.onCloseKey(GetParent(hwnd));
    return 0;
  }
  return CallWindowProcA(self->m_checkBoxProc, hwnd, message, wParam, lParam);
}

void cDSSWindow::paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  if (dc) {
    HPALETTE previous = nullptr;
    if (m_image.palette()) {
      // The palette must be realized before the bits are drawn, and the previous one selected
      // again before the device context is given back.
      previous = SelectPalette(dc, m_image.palette(), FALSE);
      RealizePalette(dc);
    }
    StretchDIBits(dc, 0, 0, m_image.width(), m_image.height(), 0, 0, m_image.width(), m_image.height(), m_image.bits(),
                  m_image.info(), DIB_RGB_COLORS, SRCCOPY);
    if (previous) SelectPalette(dc, previous, FALSE);
  }
  EndPaint(hwnd, &paint);
}

bool cDSSWindow::realizePalette(HWND hwnd) {
  if (!m_image.palette()) return false;
  HDC dc = GetDC(hwnd);
  if (!dc) return false;
  HPALETTE previous = SelectPalette(dc, m_image.palette(), FALSE);
  const UINT changed = RealizePalette(dc);
  if (previous) SelectPalette(dc, previous, FALSE);
  ReleaseDC(hwnd, dc);
  // A count above 0 means system palette entries changed, so the pixels on screen need drawing
  // again.
  if (changed != 0 && changed != GDI_ERROR) InvalidateRect(hwnd, nullptr, TRUE);
  return changed != 0 && changed != GDI_ERROR;
}
