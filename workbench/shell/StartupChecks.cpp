/*
 * Tests the machine before the program starts and shows one alert for each check that fails.
 * System version, colour depth and screen size are required, and the first of them to fail ends
 * the run of checks. Processor and temporary space only warn, so one start can show both warnings
 * and still go on.
 */
#include "StartupChecks.h"

#include "FrameworkUIHelpers.h"
#include "RAlert.h"
#include "win/system.h"

namespace shell {

namespace {

constexpr uint16_t kLowestVersion = 0x400;
constexpr int32_t kLowestColorDepth = 16;
constexpr int32_t kLowestScreenWidth = 800;
constexpr int32_t kLowestScreenHeight = 600;
constexpr DWORD kTemporaryPathSize = 255;

bool IsVersionEnough() {
  const DWORD version = ::GetVersion();
  // GetVersion has the major number in the lowest byte and the minor in the next. Swapping them
  // makes versions compare as plain numbers: 5.1 arrives as 0x0105 and becomes 0x0501.
  const uint16_t majorMinor = static_cast<uint16_t>(((version & 0xFF) << 8) | ((version >> 8) & 0xFF));
  return majorMinor >= kLowestVersion;
}

bool IsProcessorSlow() {
  SYSTEM_INFO info = {};
  ::GetSystemInfo(&info);
  return info.dwProcessorType == PROCESSOR_INTEL_386;
}

// The drive root of a Windows path is the file system holding the folder here: free
// space is asked of the folder itself. A folder that is not absolute has no root.
bool IsTemporarySpaceLow() {
  char folder[kTemporaryPathSize + 1] = {};
  const DWORD length = ::GetTempPathA(kTemporaryPathSize, folder);
  // A length above the size means the path did not fit. With no folder to measure, no warning is
  // given.
  if (length == 0 || length > kTemporaryPathSize) return false;
  if (folder[0] != '/') return true;
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  if (!::GetDiskFreeSpaceA(folder, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return false;
  // The first factor is widened so the whole product is computed in 64 bits: 8 * 512 * 2000000 is
  // 8192000000, too large for 32.
  const uint64_t freeBytes = uint64_t{sectorsPerCluster} * bytesPerSector * freeClusters;
  return !IsTemporarySpaceEnough(freeBytes);
}

}  // namespace

bool CheckSystem() {
  RAlert alert;
  if (!IsVersionEnough()) {
    alert.AlertUser(kOldWindowsMessage);
    return false;
  }
  if (IsProcessorSlow()) alert.AlertUser(kSlowProcessorMessage);
  if (IsTemporarySpaceLow()) alert.AlertUser(kTemporarySpaceMessage);
  if (GetScreenColorDepth() < kLowestColorDepth) {
    alert.AlertUser(kColorDepthMessage);
    return false;
  }
  const RIntSize screen = GetScreenResolution();
  // Either dimension alone is enough to fail: 1024 by 576 is refused for its height.
  if (screen.width < kLowestScreenWidth || screen.height < kLowestScreenHeight) {
    alert.AlertUser(kScreenSizeMessage);
    return false;
  }
  return true;
}

}  // namespace shell
