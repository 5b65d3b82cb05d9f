/*
 * Runs a splash screen on its own thread and passes control between that thread and the caller.
 * run starts the thread and waits for its signal; the thread picks a record, decodes the image,
 * opens the window and pumps messages until a timer, key, click or removal ends it. The removal
 * request, the elapsed flag and the end-step claim are shared under the lock. prepareDeviceInfo
 * has to come before run, and again after a removal, which discards what it built.
 */
#include "cDSSDisplay.h"

#include <strings.h>

#include <cstring>

#include "cDSSHotspot.h"
#include "cDSSStore.h"
#include "cDSSWindow.h"
#include "splash_choice.h"
#include "trace.h"
#include "win/gdi.h"
#include "win/system/process.h"
#include "win/window.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

// Only web addresses go to the desktop's opener: a hot spot holding a path or another
// scheme would otherwise open (or start) a local file instead of the browser.
bool is_web_address(const std::string& url) {
  static const char* const schemes[] = {"http://", "https://", "ftp://"};
  for (const char* scheme : schemes) {
    const size_t length = std::strlen(scheme);
    if (url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0) return true;
  }
  return false;
}

class ScopedLock {
 public:
  explicit ScopedLock(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
  ~ScopedLock() { LeaveCriticalSection(&m_lock); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  CRITICAL_SECTION& m_lock;
};

}  // namespace

cDSSDisplay::cDSSDisplay(cDSSStore& store) : m_store(store) { InitializeCriticalSection(&m_lock); }

cDSSDisplay::~cDSSDisplay() {
  shutdown();
  DeleteCriticalSection(&m_lock);
}

bool cDSSDisplay::prepareDeviceInfo(HINSTANCE instance) {
  if (m_depth == 0) {
    if (HDC context = CreateICA("DISPLAY", nullptr, nullptr, nullptr)) {
      const int depth = GetDeviceCaps(context, BITSPIXEL) * GetDeviceCaps(context, PLANES);
      DeleteDC(context);
      // A display with 32 bits in one plane counts as 24; without a device context the depth falls
      // back to 8.
      m_depth = depth > 24 ? 24 : depth;
    } else {
      m_depth = 8;
    }
  }
  m_deviceInfo = std::make_unique<DSSDeviceInfo>();
  m_deviceInfo->instance = instance;
  m_deviceInfo->depth = m_depth;
  return true;
}

void cDSSDisplay::run(int exitFlag) {
  if (m_displayed) return;
  // An earlier thread may still be using the window and image, so it has to end before they are
  // released.
  m_thread.join();
  m_window.reset();
  m_image.reset();
  m_windowHandle = nullptr;
  m_exitFlag = exitFlag;
  {
    ScopedLock lock(m_lock);
    m_removalRequested = false;
    m_timeElapsed = false;
    m_endStepClaimed = false;
  }
  if (!m_thread.start(threadMain, this)) return;
  m_thread.wait(INFINITE);
}

DWORD WINAPI cDSSDisplay::threadMain(LPVOID parameter) {
  auto* self = static_cast<cDSSDisplay*>(parameter);
  bool shown = false;
  try {
    shown = self->showSplashScreen();
  } catch (...) {
    // A splash screen that cannot be shown is not shown; the program starts without it.
    shown = false;
  }
  if (!shown) {
    // The window belongs to this thread: it goes before the thread ends.
    self->m_window.reset();
    self->m_thread.signal();
    return 0;
  }
  self->m_thread.signal();
  MSG message;
  // GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop and with it the
  // thread.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    try {
      DispatchMessageA(&message);
    } catch (...) {
      // Out of memory in a handler: the screen stays as it was.
    }
  }
  return 0;
}

bool cDSSDisplay::chooseScreen(DSSRecord& screen) {
  if (m_exitFlag) {
    if (dss::choose_exit_screen(m_store, screen)) return true;
    dss::trace("** Could not find the MRU DSS module to display (or default) in cDSSDisplay::showSplashScreen()\n");
    return false;
  }
  if (dss::choose_start_screen(m_store, dss::today_as_number(), screen)) return true;
  dss::trace("** Could not find an appropriate DSS module to display in cDSSDisplay::showSplashScreen()\n");
  return false;
}

bool cDSSDisplay::showSplashScreen() {
  if (!m_deviceInfo) return false;
  DSSRecord screen;
  if (!chooseScreen(screen)) return false;

  auto image = std::make_unique<cDSSImage>();
  if (!image->load(screen.imagePath.c_str(), m_deviceInfo->depth)) {
    dss::trace("** Could not load JPEG file [%s] in cDSSDisplay::showSplashScreen()\n", screen.imagePath.c_str());
    return false;
  }
  // The window keeps working with this image, so the member must outlive it: the teardown paths
  // release the window first.
  m_image = std::move(image);

  m_window = std::make_unique<cDSSWindow>(*this, *m_image, *m_deviceInfo);
  if (!m_window->create(m_store.isActive() != 0)) return false;
  m_windowHandle = m_window->handle();
  m_window->addHotspots(screen.hotspots);
  m_window->setClosable(true);
  // Exit screens leave the view counts and the recently seen list untouched.
  if (m_exitFlag == 0) m_store.recordView(screen);

  m_timerId = SetTimer(m_windowHandle, kTimerId, screen.duration, nullptr);
  if (!m_timerId) return false;
  m_displayed = true;
  return true;
}

void cDSSDisplay::onTimer(HWND window) {
  bool removal = false;
  {
    // Setting one flag and reading the other under a single lock closes the gap with
    // removeSplashScreen: either the timer sees the request and closes the screen, or the remover
    // sees the time elapsed and does not wait.
    ScopedLock lock(m_lock);
    m_timeElapsed = true;
    removal = m_removalRequested;
  }
  if (removal) closeScreen(window);
}

void cDSSDisplay::onCloseKey(HWND window) {
  {
    ScopedLock lock(m_lock);
    m_timeElapsed = true;
  }
  closeScreen(window);
}

void cDSSDisplay::activateHotspot(HWND window, const cDSSHotspot& hotspot) {
  const std::string url = hotspot.url();
  if (url.empty()) return;
  bool local = false;
  {
    ScopedLock lock(m_lock);
    local = m_localHandling;
  }
  if (local) {
    if (!openInBrowser(url)) return;
  } else {
    deliverAddress(url);
  }
  closeScreen(window);
}

// ShellExecuteA reports success with a value above 32. On false, activateHotspot leaves the screen
// up.
bool cDSSDisplay::openInBrowser(const std::string& url) {
  // The address travels as one argument of the desktop's URL opener, never through a
  // command line that a shell or a splitter would take apart.
  if (is_web_address(url) &&
      reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOW)) > 32) {
    return true;
  }
  dss::trace("no default web browser\n");
  return false;
}

// The caller's size is capacity on entry and result on return. With room for 8, an address of 7
// characters is copied whole and the size becomes 7; one of 8 or more is cut to 7 and the size
// becomes -1. Clearing the buffer first supplies the terminating NUL in both cases.
void cDSSDisplay::deliverAddress(const std::string& url) {
  ScopedLock lock(m_lock);
  if (!m_size) return;
  if (!m_buffer || *m_size <= 0) {
    *m_size = -1;
    return;
  }
  const size_t room = static_cast<size_t>(*m_size);
  std::memset(m_buffer, 0, room);
  if (url.size() < room) {
    std::memcpy(m_buffer, url.data(), url.size());
    *m_size = static_cast<int>(url.size());
  } else {
    std::memcpy(m_buffer, url.data(), room - 1);
    *m_size = -1;
  }
}

// The timer repeats until killed. The signal releases a caller waiting in removeSplashScreen,
// which may then reach endStep at the same time as this thread; the claim there decides who does
// the work.
void cDSSDisplay::closeScreen(HWND window) {
  KillTimer(window, m_timerId);
  m_thread.signal();
  endStep();
}

void cDSSDisplay::endStep() {
  {
    // The lock covers just the claim. SendMessageA waits for the display thread, whose handlers
    // take the same lock, so sending while holding it could deadlock.
    ScopedLock lock(m_lock);
    if (m_endStepClaimed) return;
    m_endStepClaimed = true;
  }
  if (m_window && m_window->isChecked()) m_store.toggleActive();
  if (m_windowHandle && IsWindow(m_windowHandle)) {
    SendMessageA(m_windowHandle, cDSSWindow::kQuitMessage, 0, 0);
  } else if (m_thread.id()) {
    PostThreadMessageA(m_thread.id(), WM_QUIT, 0, 0);
  }
}

void cDSSDisplay::removeSplashScreen() {
  m_deviceInfo.reset();
  if (!m_displayed) return;
  bool elapsed = false;
  {
    ScopedLock lock(m_lock);
    elapsed = m_timeElapsed;
    m_removalRequested = true;
  }
  // Before the time has elapsed, this waits for the signal from closeScreen. The endStep that
  // follows does nothing if the display thread has already claimed it.
  if (!elapsed) m_thread.wait(INFINITE);
  endStep();
  m_thread.join();
  m_window.reset();
  m_windowHandle = nullptr;
  {
    ScopedLock lock(m_lock);
    m_displayed = false;
    m_timeElapsed = false;
    m_removalRequested = false;
    // No address was delivered if the buffer still starts with NUL and the size is still positive,
    // so the caller gets length 0. A -1 from deliverAddress stays.
    if (m_buffer && m_size && *m_size > 0 && m_buffer[0] == '\0') *m_size = 0;
  }
  m_image.reset();
}

// Switches clicks from the browser to the caller's buffer. The pointers are kept, not the
// contents, so both must stay valid until removeSplashScreen has returned.
void cDSSDisplay::handleHotspotsLocally(char* buffer, int* size) {
  ScopedLock lock(m_lock);
  m_buffer = buffer;
  m_size = size;
  m_localHandling = false;
  if (buffer && size && *size > 0) buffer[0] = '\0';
}

void cDSSDisplay::shutdown() {
  // A screen still up when the library goes: end it without waiting for its time.
  if (m_displayed) {
    {
      ScopedLock lock(m_lock);
      m_removalRequested = true;
    }
    endStep();
    m_displayed = false;
  }
  m_thread.join();
  m_window.reset();
  m_image.reset();
  m_deviceInfo.reset();
}
