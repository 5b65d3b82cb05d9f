// Threads and the ids of threads and processes.
#pragma once

#include "win/base.h"
#include "win/system/sync.h"

#define CREATE_SUSPENDED 0x00000004
#define STILL_ACTIVE 259L

typedef DWORD(WINAPI* PTHREAD_START_ROUTINE)(LPVOID parameter);
typedef PTHREAD_START_ROUTINE LPTHREAD_START_ROUTINE;

// The handle is signalled when the thread's function returns; its result becomes the
// exit code. With CREATE_SUSPENDED the function starts at the first ResumeThread that
// brings the suspend count to 0. NULL with ERROR_NOT_ENOUGH_MEMORY when no thread can
// be started; ERROR_INVALID_PARAMETER for other creation flags.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// The previous suspend count, or 0xFFFFFFFF with ERROR_INVALID_HANDLE.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

// Kernel thread and process ids, unique in the machine while they run.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
