// The running program's version.
#pragma once

#include <cstdint>

class RVersionInfo {
 public:
  // Fills in the version of the running program (5.0.0, build 288).
  void GetVersionInfo();

  uint16_t GetMajorVersion() const { return fMajor; }
  uint16_t GetMinorVersion() const { return fMinor; }
  uint16_t GetRelease() const { return fRelease; }
  uint16_t GetBuild() const { return fBuild; }
  // The version as one number that records store: major × 100 + minor (500 for 5.0);
  // 0 before GetVersionInfo.
  int32_t GetVersionNumber() const { return fMajor * 100 + fMinor; }

 private:
  uint16_t fMajor = 0;
  uint16_t fMinor = 0;
  uint16_t fRelease = 0;
  uint16_t fBuild = 0;
};
