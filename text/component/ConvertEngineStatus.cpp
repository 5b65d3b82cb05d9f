/*
 * Sorts engine status numbers into framework exception codes and throws the ones that come out
 * nonzero.
 */
#include "ConvertEngineStatus.h"

#include "FrameworkErrors.h"

uint32_t EngineStatusCode(int32_t status) {
  // Host codes thrown through the engine come back unchanged.
  if (status >= 0xF000 && status <= 0x1E000) return static_cast<uint32_t>(status);
  // The positive values 1 and 2 fail too; unlisted ones, such as 3 or -14, throw nothing.
  switch (status) {
    case 1:
    case 2:
    case -1:
    case -4:
    case -5:
    case -6:
    case -7:
    case -8:
    case -9:
    case -10:
    case -12:
    case -13: return kErrUnknownException;
    case -3:
    case -11: return kErrMemory;
    case -2: return kErrChunkNotFound;
    default: return 0;
  }
}

void ConvertEngineStatus(int32_t status) {
  if (const uint32_t code = EngineStatusCode(status)) throw YException(code);
}
