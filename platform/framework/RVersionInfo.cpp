/*
 * Fills the version fields with fixed numbers: 5.0.0, build 288.
 */
#include "RVersionInfo.h"

void RVersionInfo::GetVersionInfo() {
  fMajor = 5;
  fMinor = 0;
  fRelease = 0;
  fBuild = 288;
}
