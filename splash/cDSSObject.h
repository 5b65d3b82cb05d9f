// The module-wide object of the splash library: its store and its display, from the
// library's load to its unload.
#pragma once

#include "cDSSDisplay.h"
#include "cDSSStore.h"

class cDSSObject {
 public:
  cDSSObject();
  ~cDSSObject();
  cDSSObject(const cDSSObject&) = delete;
  cDSSObject& operator=(const cDSSObject&) = delete;

  // Opens the store for the program, writes its last-run time and shows the start
  // (0) or exit (1) screen; returns when it is up or nothing could be shown.
  void display(const char* programId, int exitFlag);
  void showSplashScreen(int exitFlag);

  cDSSStore& store() { return m_store; }
  cDSSDisplay& splashDisplay() { return m_display; }

 private:
  HINSTANCE m_instance = nullptr;
  cDSSStore m_store;
  cDSSDisplay m_display;
};
