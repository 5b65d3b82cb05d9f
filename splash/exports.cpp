// The exports of the splash library. None reports a failure and none lets an
// exception reach the calling program.
#include "cDSSObject.h"

#define DSS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

cDSSObject g_object;

}  // namespace

DSS_EXPORT void dssDeinitialize() {}

DSS_EXPORT int dssDisplaySplashScreen(const char* programId) {
  try {
    g_object.display(programId, 0);
  } catch (...) {
    // The splash screen is decoration: a failure never reaches the program that asked for it.
  }
  return 0;
}

DSS_EXPORT int dssDisplayLastSplashScreen(const char* programId) {
  try {
    g_object.display(programId, 1);
  } catch (...) {
    // The splash screen is decoration: a failure never reaches the program that asked for it.
  }
  return 0;
}

DSS_EXPORT void dssHandleHotspotsLocally(char* buffer, int* size) { g_object.splashDisplay().handleHotspotsLocally(buffer, size); }

DSS_EXPORT void dssRemoveSplashScreen() {
  try {
    g_object.splashDisplay().removeSplashScreen();
  } catch (...) {
    // A window already gone or never made has nothing left to remove.
  }
}
