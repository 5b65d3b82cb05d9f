// What the system reports about itself: a Windows NT 5.1 (service pack 3) on an Intel
// x86 processor, with the machine's real processors, memory and names.
#pragma once

#include <string>

#include "win/base.h"

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;
typedef OSVERSIONINFOA OSVERSIONINFO;
typedef LPOSVERSIONINFOA LPOSVERSIONINFO;

typedef struct _OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
} OSVERSIONINFOEXA, *POSVERSIONINFOEXA, *LPOSVERSIONINFOEXA;

// Low byte major version, next byte minor, high word the build (bit 31 clear: NT).
DWORD GetVersion();
// dwOSVersionInfoSize must be the size of OSVERSIONINFOA or OSVERSIONINFOEXA; other
// sizes fail with ERROR_INSUFFICIENT_BUFFER.
BOOL GetVersionExA(LPOSVERSIONINFOA info);

#define PROCESSOR_INTEL_386 386
#define PROCESSOR_INTEL_486 486
#define PROCESSOR_INTEL_PENTIUM 586
#define PROCESSOR_ARCHITECTURE_INTEL 0

typedef struct _SYSTEM_INFO {
  union {
    DWORD dwOemId;
    struct {
      WORD wProcessorArchitecture;
      WORD wReserved;
    };
  };
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
} SYSTEM_INFO, *LPSYSTEM_INFO;

// The processor type is PROCESSOR_INTEL_PENTIUM; the level and revision are the
// kernel's cpu family, model and stepping (level 6 when the kernel does not say).
void GetSystemInfo(LPSYSTEM_INFO info);

typedef struct _MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
} MEMORYSTATUS, *LPMEMORYSTATUS;

typedef struct _MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORDLONG ullTotalPhys;
  DWORDLONG ullAvailPhys;
  DWORDLONG ullTotalPageFile;
  DWORDLONG ullAvailPageFile;
  DWORDLONG ullTotalVirtual;
  DWORDLONG ullAvailVirtual;
  DWORDLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;

// Physical memory from the kernel; the "page file" is memory plus swap.
void GlobalMemoryStatus(LPMEMORYSTATUS status);
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);

#define MAX_COMPUTERNAME_LENGTH 15
#ifndef ERROR_BUFFER_OVERFLOW
#define ERROR_BUFFER_OVERFLOW 111L
#endif
// The host name up to its first '.', upper case, cut to MAX_COMPUTERNAME_LENGTH. *size
// is the buffer's size in; the length without the zero out. Too small: FALSE,
// ERROR_BUFFER_OVERFLOW and the size needed with the zero.
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);
// The login name. *size out counts the zero; too small: FALSE, ERROR_INSUFFICIENT_BUFFER
// and the size needed.
BOOL GetUserNameA(LPSTR buffer, LPDWORD size);

#define GetVersionEx GetVersionExA
#define GetComputerName GetComputerNameA
#define GetUserName GetUserNameA

namespace win::system {

// This machine as Linux describes it, in UTF-8 as the system gives it: the kernel's
// name, release and version (uname), the distribution's name (PRETTY_NAME of
// /etc/os-release) and the processor's model name (/proc/cpuinfo). A fact the system
// does not give is empty.
struct OperatingSystemFacts {
  std::string systemName;
  std::string release;
  std::string version;
  std::string distribution;
  std::string processor;
};
OperatingSystemFacts GetOperatingSystemFacts();

}  // namespace win::system
