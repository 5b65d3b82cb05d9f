// The system checks of start-up, each with its own message: a check that fails
// either stops start-up or only warns.
#pragma once

#include <cstdint>

namespace shell {

constexpr uint32_t kOldWindowsMessage = 6507;
constexpr uint32_t kSlowProcessorMessage = 6508;
constexpr uint32_t kTemporarySpaceMessage = 6509;
constexpr uint32_t kColorDepthMessage = 6510;
constexpr uint32_t kScreenSizeMessage = 6512;

// Fewest free bytes wanted where temporary files go.
constexpr uint64_t kTemporarySpaceWanted = 0xF00000;

// True when start-up may go on; every failed check has shown its alert.
bool CheckSystem();

// The warning check alone: true when `freeBytes` is enough.
constexpr bool IsTemporarySpaceEnough(uint64_t freeBytes) { return freeBytes >= kTemporarySpaceWanted; }

}  // namespace shell
