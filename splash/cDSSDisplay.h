// Shows the chosen screen in a window of its own, on a thread of its own, for at least
// the screen's display time, and takes it down when the calling program asks.
//
// States of one display call:
//   chosen ─▶ shown (timer running) ─┬─ timer fires ─▶ time elapsed ─┐
//                                    ├─ removal requested ───────────┤
//                                    └─ click on a hot spot, key ────┴─▶ closed ─▶ removed
// A removal before the timer fires waits for it; after it, removal is immediate. The
// end step (the check box's verdict, the window's end) runs once, on whichever thread
// gets there first. The lock guards the two flags and that claim.
#pragma once

#include <memory>
#include <string>

#include "DSSRecord.h"
#include "cDSSImage.h"
#include "cDSSThread.h"
#include "win/system/sync.h"

class cDSSStore;
class cDSSWindow;
class cDSSHotspot;

struct DSSDeviceInfo {
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  int depth = 0;  // bits per pixel of the display, at most 24
};

class cDSSDisplay {
 public:
  explicit cDSSDisplay(cDSSStore& store);
  ~cDSSDisplay();
  cDSSDisplay(const cDSSDisplay&) = delete;
  cDSSDisplay& operator=(const cDSSDisplay&) = delete;

  // The device information for the module's instance; false when it cannot be had.
  bool prepareDeviceInfo(HINSTANCE instance);
  // Starts the display thread for the start (0) or exit (1) screen and waits until
  // the screen is up or the thread gave up. Nothing while a screen is still shown.
  void run(int exitFlag);
  // On the display thread: chooses, decodes, creates and shows, arms the timer.
  bool showSplashScreen();
  void removeSplashScreen();
  void handleHotspotsLocally(char* buffer, int* size);
  // Ends a screen still shown without waiting for its time, and the thread with it.
  void shutdown();

  bool isDisplayed() const { return m_displayed; }

  // Called by the window on the display thread.
  void onTimer(HWND window);
  void onCloseKey(HWND window);
  void activateHotspot(HWND window, const cDSSHotspot& hotspot);

 private:
  static DWORD WINAPI threadMain(LPVOID parameter);
  bool chooseScreen(DSSRecord& screen);
  // Opens the address in the user's web browser; false when nothing could open it.
  bool openInBrowser(const std::string& url);
  void deliverAddress(const std::string& url);
  void closeScreen(HWND window);
  void endStep();

  cDSSStore& m_store;
  std::unique_ptr<cDSSImage> m_image;
  std::unique_ptr<DSSDeviceInfo> m_deviceInfo;
  int m_depth = 0;  // worked out once
  std::unique_ptr<cDSSWindow> m_window;
  HWND m_windowHandle = nullptr;  // stays valid to test after the window has gone
  cDSSThread m_thread;
  bool m_displayed = false;
  int m_exitFlag = 0;
  bool m_localHandling = true;
  char* m_buffer = nullptr;
  int* m_size = nullptr;

  CRITICAL_SECTION m_lock;
  bool m_removalRequested = false;
  bool m_timeElapsed = false;
  bool m_endStepClaimed = false;
  UINT_PTR m_timerId = 0;
};
