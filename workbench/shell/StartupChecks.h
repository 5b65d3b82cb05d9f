// The system checks of start-up, each with its own message: a check that fails
// either stops start-up or only warns.
#pragma once

#include <cstdint>

#include "StringIds.h"

namespace shell {

constexpr uint32_t kOldWindowsMessage = kStrOldWindowsMessage;
constexpr uint32_t kSlowProcessorMessage = kStrSlowProcessorMessage;
constexpr uint32_t kTemporarySpaceMessage = kStrTemporarySpaceMessage;
constexpr uint32_t kColorDepthMessage = kStrColorDepthMessage;
constexpr uint32_t kScreenSizeMessage = kStrScreenSizeMessage;

// Fewest free bytes wanted where temporary files go.
constexpr uint64_t kTemporarySpaceWanted = 0xF00000;

// True when start-up may go on; every failed check has shown its alert.
bool CheckSystem();

// The warning check alone: true when `freeBytes` is enough.
constexpr bool IsTemporarySpaceEnough(uint64_t freeBytes) { return freeBytes >= kTemporarySpaceWanted; }

}  // namespace shell
