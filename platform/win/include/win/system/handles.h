// Handles of the system area's objects: files, find searches, events, mutexes,
// semaphores, threads and processes.
#pragma once

#include "win/base.h"

// FALSE with ERROR_INVALID_HANDLE for a handle that is not open. Closing a thread or
// process handle does not stop the thread or process.
BOOL CloseHandle(HANDLE object);

// Pseudo-handles of the caller; CloseHandle accepts them and does nothing.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();

#define DUPLICATE_CLOSE_SOURCE 0x00000001
#define DUPLICATE_SAME_ACCESS 0x00000002
// Only within the calling process.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, LPHANDLE target,
                     DWORD access, BOOL inherit, DWORD options);
