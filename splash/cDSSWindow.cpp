#include "cDSSWindow.h"

#include <optional>
#include <string>

#include "cDSSDisplay.h"
#include "cDSSHotspot.h"
#include "cDSSImage.h"
#include "splash_resources.h"
#include "trace.h"
#include "win/codepage.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/resource.h"
#include "win/resource_readers.h"

namespace {

constexpr const char* kClassName = "DSSSplashWindow";
constexpr const char* kButtonClass = "BUTTON";

int dialog_units_to_pixels(int units, int base) { return (units * base + 4) / 8; }

// The template's font (MS Sans Serif of 8 points) at the screen's resolution; null
// when the template names none or it cannot be made.
HFONT create_template_font(const std::optional<zyl::win::resource::DialogFont>& font) {
  if (!font) return nullptr;
  int pixelsPerInch = 96;
  if (HDC screen = GetDC(nullptr)) {
    if (const int dpi = GetDeviceCaps(screen, LOGPIXELSY); dpi > 0) pixelsPerInch = dpi;
    ReleaseDC(nullptr, screen);
  }
  LOGFONTA description = {};
  description.lfHeight = -((font->point_size * pixelsPerInch + 36) / 72);
  description.lfWeight = font->weight ? font->weight : FW_NORMAL;
  description.lfItalic = font->italic ? TRUE : FALSE;
  description.lfCharSet = DEFAULT_CHARSET;
  const std::string face = win::AnsiFromUtf16(font->face);
  face.copy(description.lfFaceName, sizeof description.lfFaceName - 1);
  return CreateFontIndirectA(&description);
}

// The height of the font's dialog unit (eighths of it make one unit); the system
// font's when there is none.
int dialog_unit_height(HFONT font) {
  if (font) {
    if (HDC dc = CreateCompatibleDC(nullptr)) {
      const HGDIOBJ previous = SelectObject(dc, font);
      TEXTMETRICA metrics = {};
      const bool measured = GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0;
      SelectObject(dc, previous);
      DeleteDC(dc);
      if (measured) return metrics.tmHeight;
    }
  }
  return HIWORD(GetDialogBaseUnits());
}

void report_creation_error() {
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
  if (m_font) DeleteObject(m_font);
}

bool cDSSWindow::registerClass(HINSTANCE instance) {
  WNDCLASSA existing;
  if (GetClassInfoA(instance, kClassName, &existing)) return true;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kClassName;
  return RegisterClassA(&windowClass) != 0;
}

void cDSSWindow::unregisterClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

bool cDSSWindow::create(bool programActive) {
  namespace resource = zyl::win::resource;
  const auto bytes = resource::resource_bytes(m_device.instance, MAKEINTRESOURCEA(IDD_SPLASH), RT_DIALOG);
  const auto dialog = bytes ? resource::read_dialog(*bytes) : std::nullopt;
  const resource::DialogItem* box = nullptr;
  if (dialog) {
    for (const auto& item : dialog->items) {
      if (item.id == IDC_DEACTIVATE) box = &item;
    }
  }
  if (!box || !registerClass(m_device.instance)) {
    report_creation_error();
    return false;
  }

  // The template's dialog styles in window terms; the window starts hidden.
  DWORD style = dialog->style & 0xFFFF0000u & ~static_cast<DWORD>(WS_VISIBLE);
  DWORD exStyle = dialog->ex_style;
  if (dialog->style & DS_MODALFRAME) {
    style |= WS_DLGFRAME;
    exStyle |= WS_EX_DLGMODALFRAME;
  }
  m_window = CreateWindowExA(exStyle, kClassName, "", style, 0, 0, 0, 0, m_device.owner, nullptr, m_device.instance,
                             this);
  if (!m_window) {
    report_creation_error();
    return false;
  }

  m_font = create_template_font(dialog->font);
  const int width = m_image.width();
  const int height = m_image.height();
  int boxHeight = dialog_units_to_pixels(box->cy, dialog_unit_height(m_font));

  std::string text = win::AnsiFromUtf16(box->title.text);
  if (!programActive) {
    char activate[256] = {};
    if (LoadStringA(m_device.instance, IDS_ACTIVATE, activate, sizeof activate) > 0) text = activate;
  }
  // A check box that cannot be made leaves the image alone in the window.
  m_checkBox = CreateWindowExA(box->ex_style, kButtonClass, text.c_str(), box->style, 0, 0, width, boxHeight, m_window,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(box->id)), m_device.instance, nullptr);
  if (m_checkBox) {
    if (m_font) SendMessageA(m_checkBox, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    RECT boxRect;
    if (GetWindowRect(m_checkBox, &boxRect)) boxHeight = boxRect.bottom - boxRect.top;
    m_checkBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_checkBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(checkBoxProc)));
  }

  const int windowWidth = width + 2 * GetSystemMetrics(SM_CXDLGFRAME) + 1;
  const int windowHeight = height + GetSystemMetrics(SM_CYDLGFRAME) + 2 * boxHeight;
  RECT work;
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    SetRect(&work, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  const int x = work.left + (work.right - work.left - windowWidth) / 2;
  const int y = work.top + (work.bottom - work.top - windowHeight) / 2;
  if (!SetWindowPos(m_window, nullptr, x, y, windowWidth, windowHeight, SWP_NOZORDER | SWP_NOACTIVATE)) {
    report_creation_error();
    DestroyWindow(m_window);
    return false;
  }
  if (m_checkBox) MoveWindow(m_checkBox, 0, height + boxHeight / 2, width, boxHeight, FALSE);

  ShowWindow(m_window, SW_SHOW);
  SetForegroundWindow(m_window);
  if (m_checkBox) SetFocus(m_checkBox);
  return true;
}

void cDSSWindow::addHotspots(const std::vector<dss::DSSHotspotRecord>& hotspots) {
  for (const auto& hotspot : hotspots) m_hotspots.push_back(std::make_unique<cDSSHotspot>(hotspot));
}

bool cDSSWindow::isChecked() const {
  return m_checkBox && m_window && IsDlgButtonChecked(m_window, IDC_DEACTIVATE) == BST_CHECKED;
}

LRESULT CALLBACK cDSSWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* self = static_cast<cDSSWindow*>(create->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->m_window = hwnd;
  }
  auto* self = reinterpret_cast<cDSSWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->m_window = nullptr;
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return self->onMessage(hwnd, message, wParam, lParam);
}

LRESULT cDSSWindow::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_QUERYNEWPALETTE:
      return realizePalette(hwnd) ? TRUE : FALSE;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) != hwnd) realizePalette(hwnd);
      return 0;
    case WM_LBUTTONDOWN: {
      m_pressed = nullptr;
      for (const auto& hotspot : m_hotspots) {
        if (hotspot->contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
          m_pressed = hotspot.get();
          break;
        }
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const cDSSHotspot* pressed = m_pressed;
      m_pressed = nullptr;
      if (pressed && pressed->contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
        m_display.activateHotspot(hwnd, *pressed);
      }
      return 0;
    }
    case WM_TIMER:
      m_display.onTimer(hwnd);
      return 0;
    case WM_CLOSE:
      // No caption and no close box: only the desktop asks. Take it as the keys.
      if (m_closable) m_display.onCloseKey(hwnd);
      return 0;
    case kQuitMessage:
      DestroyWindow(hwnd);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK cDSSWindow::checkBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<cDSSWindow*>(GetWindowLongPtrA(GetParent(hwnd), GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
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
  if (changed != 0 && changed != GDI_ERROR) InvalidateRect(hwnd, nullptr, TRUE);
  return changed != 0 && changed != GDI_ERROR;
}
