#include "cDSSObject.h"

#include <dlfcn.h>

#include "cDSSWindow.h"
#include "trace.h"

namespace {

// The instance handle of a module is its load base.
HINSTANCE own_instance() {
  Dl_info info;
  if (::dladdr(reinterpret_cast<const void*>(&own_instance), &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

}  // namespace

cDSSObject::cDSSObject() : m_instance(own_instance()), m_store(""), m_display(m_store) {}

cDSSObject::~cDSSObject() {
  m_display.shutdown();
  cDSSWindow::unregisterClass(m_instance);
}

void cDSSObject::display(const char* programId, int exitFlag) {
  m_store.open(programId);
  m_store.writeLastRun();
  showSplashScreen(exitFlag);
}

void cDSSObject::showSplashScreen(int exitFlag) {
  if (!m_display.prepareDeviceInfo(m_instance)) {
    dss::trace("** Could not initialize requested graphic state in cDSSObject::showSplashScreen()\n");
    return;
  }
  m_display.run(exitFlag);
}
