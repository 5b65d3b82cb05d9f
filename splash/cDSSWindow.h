// The splash window: the image unscaled at the top left of the client area, the
// check box below it, and the hot spots over the image. Lives on the display thread.
#pragma once

#include <memory>
#include <vector>

#include "DSSRecord.h"
#include "win/window.h"

class cDSSDisplay;
class cDSSImage;
class cDSSHotspot;
struct DSSDeviceInfo;

class cDSSWindow {
 public:
  // Sent to the window to end it and the display thread with it.
  static constexpr UINT kQuitMessage = WM_USER + 0x100;

  cDSSWindow(cDSSDisplay& display, const cDSSImage& image, const DSSDeviceInfo& device);
  ~cDSSWindow();
  cDSSWindow(const cDSSWindow&) = delete;
  cDSSWindow& operator=(const cDSSWindow&) = delete;

  // Builds the window from dialog 101, hidden; sizes and centres it; shows it in the
  // foreground. For a program that is not active the check box offers to activate.
  // False, with the window gone, when it cannot be made.
  bool create(bool programActive);
  void addHotspots(const std::vector<dss::DSSHotspotRecord>& hotspots);
  void setClosable(bool closable) { m_closable = closable; }
  bool isChecked() const;

  HWND handle() const { return m_window; }
  HWND checkBox() const { return m_checkBox; }

 private:
  static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK checkBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // True when handled, with the message's value in `result`.
  bool onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void paint(HWND hwnd);
  bool realizePalette(HWND hwnd);

  cDSSDisplay& m_display;
  const cDSSImage& m_image;
  const DSSDeviceInfo& m_device;
  bool m_closable = false;
  HWND m_checkBox = nullptr;
  WNDPROC m_checkBoxProc = nullptr;
  std::vector<std::unique_ptr<cDSSHotspot>> m_hotspots;
  const cDSSHotspot* m_pressed = nullptr;
  HWND m_window = nullptr;
};
