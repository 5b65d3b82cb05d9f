/*
 * Keeps one last-error code per thread, so threads cannot overwrite each other's.
 */
#include "win/base.h"

namespace {
thread_local DWORD tLastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return tLastError; }

void SetLastError(DWORD error) { tLastError = error; }
