/*
 * Ties one store to one display: display opens the store for a program and stamps its last run
 * before the screen is chosen from it.
 */
#include "cDSSObject.h"

#include "trace.h"
#include "win/module.h"

namespace {

// The instance handle of a module is its load base.
HINSTANCE own_instance() {
  HMODULE module = nullptr;
  // An address inside this module finds its handle; the reference count is unchanged, so nothing
  // has to be freed.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&own_instance), &module);
  return module;
}

}  // namespace

cDSSObject::cDSSObject() : m_instance(own_instance()), m_store(""), m_display(m_store) {}

cDSSObject::~cDSSObject() {
  // The display thread may still be using the store, so it ends first.
  m_display.shutdown();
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
