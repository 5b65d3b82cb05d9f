/*
 * Answers Win32 questions about system, processor, memory and names with data from Linux calls and
 * /proc, while the Windows version comes from fixed constants. Calls that fill a sized structure
 * check the size the caller put in it before writing, and the two name calls report the length
 * they need when the buffer is too small. GetOperatingSystemFacts goes the other way and describes
 * the real host, with fallbacks where a source has no value.
 */
#include "win/system/system_info.h"

#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "ansi.h"

namespace {

constexpr DWORD kMajor = 5;
constexpr DWORD kMinor = 1;
constexpr DWORD kBuild = 2600;
constexpr char kServicePack[] = "Service Pack 3";

// "cpu family", "model" and "stepping" of the first processor in /proc/cpuinfo.
struct CpuIdentity {
  // These defaults stand for any line that /proc/cpuinfo lacks, or for all three if it cannot be
  // read.
  int family = 6;
  int model = 0;
  int stepping = 0;
};

CpuIdentity ReadCpuIdentity() {
  CpuIdentity cpu;
  std::ifstream in("/proc/cpuinfo");
  bool family = false, model = false, stepping = false;
  for (std::string line; std::getline(in, line) && !(family && model && stepping);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    const int value = std::atoi(line.c_str() + colon + 1);
    // The whole key is compared, so "model name" is not taken for "model"; the flags keep the
    // first processor's values when later ones repeat the keys.
    if (key == "cpu family" && !family) {
      cpu.family = value;
      family = true;
    } else if (key == "model" && !model) {
      cpu.model = value;
      model = true;
    } else if (key == "stepping" && !stepping) {
      cpu.stepping = value;
      stepping = true;
    }
  }
  return cpu;
}

}  // namespace

// Major version in the lowest byte, minor in the next, build in the high word: 5, 1 and 2600 give
// 0x0A280105.
DWORD GetVersion() { return kMajor | (kMinor << 8) | (kBuild << 16); }

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  // The size says which of the two structures the caller has; with any other size nothing is
  // written to it.
  if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) &&
                info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = kMajor;
  info->dwMinorVersion = kMinor;
  info->dwBuildNumber = kBuild;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  std::memcpy(info->szCSDVersion, kServicePack, sizeof kServicePack);
  // The longer structure begins with the same fields, so only the extra ones remain to be filled,
  // and only when the caller has room for them.
  if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
    auto* ex = reinterpret_cast<LPOSVERSIONINFOEXA>(info);
    ex->wServicePackMajor = 3;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0x0100;  // VER_SUITE_SINGLEUSERTS
    ex->wProductType = 1;     // VER_NT_WORKSTATION
    ex->wReserved = 0;
  }
  return TRUE;
}

void GetSystemInfo(LPSYSTEM_INFO info) {
  if (!info) return;
  std::memset(info, 0, sizeof *info);
  // Parsed on the first call and kept, unlike the number of online processors, which is asked for
  // each time.
  static const CpuIdentity cpu = ReadCpuIdentity();
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  const long page = sysconf(_SC_PAGESIZE);
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
  info->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x00010000);
  info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(0x7FFEFFFF);
  info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
  // Shifting by the full width of the type is undefined, so the count is capped one below it. Four
  // processors give (1 << 4) - 1 = 0xF; with a 64-bit mask, 64 or more give 63 set bits.
  const DWORD counted = info->dwNumberOfProcessors >= 8 * sizeof(DWORD_PTR) ? 8 * sizeof(DWORD_PTR) - 1
                                                                             : info->dwNumberOfProcessors;
  info->dwActiveProcessorMask = (static_cast<DWORD_PTR>(1) << counted) - 1;
  info->dwProcessorType = PROCESSOR_INTEL_PENTIUM;
  info->dwAllocationGranularity = 65536;
  info->wProcessorLevel = static_cast<WORD>(cpu.family);
  // Model in the high byte, stepping in the low one: model 58 and stepping 9 give 0x3A09.
  info->wProcessorRevision = static_cast<WORD>(((cpu.model & 0xFF) << 8) | (cpu.stepping & 0xFF));
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
  if (!status || status->dwLength != sizeof *status) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct sysinfo si {};
  sysinfo(&si);
  // sysinfo counts memory in blocks of mem_unit bytes; a zero is taken as 1, so the products below
  // still hold.
  const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
  // Free memory plus buffers is only a fallback for when /proc/meminfo has no MemAvailable line.
  uint64_t available = static_cast<uint64_t>(si.freeram + si.bufferram) * unit;
  std::ifstream meminfo("/proc/meminfo");
  for (std::string key; meminfo >> key;) {
    uint64_t kb = 0;
    meminfo >> kb;
    if (key == "MemAvailable:") {
      available = kb * 1024;
      break;
    }
    // Drops the rest of the line, such as the "kB" after the number, so that the next word read is
    // a key.
    meminfo.ignore(64, '\n');
  }
  const uint64_t total = static_cast<uint64_t>(si.totalram) * unit;
  status->ullTotalPhys = total;
  status->ullAvailPhys = available;
  status->ullTotalPageFile = total + static_cast<uint64_t>(si.totalswap) * unit;
  status->ullAvailPageFile = available + static_cast<uint64_t>(si.freeswap) * unit;
  // A 32-bit program's address space.
  status->ullTotalVirtual = 0x7FFE0000;
  status->ullAvailVirtual = 0x7F000000;
  status->ullAvailExtendedVirtual = 0;
  // With 8 GiB in all and 2 GiB available this is 100 - 25 = 75. A total of 0 gives 0 instead of a
  // division by zero.
  status->dwMemoryLoad = total ? static_cast<DWORD>(100 - (available * 100) / total) : 0;
  return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  MEMORYSTATUSEX ex{};
  // GlobalMemoryStatusEx refuses a structure whose length is not set.
  ex.dwLength = sizeof ex;
  GlobalMemoryStatusEx(&ex);
  status->dwLength = sizeof *status;
  status->dwMemoryLoad = ex.dwMemoryLoad;
  status->dwTotalPhys = static_cast<SIZE_T>(ex.ullTotalPhys);
  status->dwAvailPhys = static_cast<SIZE_T>(ex.ullAvailPhys);
  status->dwTotalPageFile = static_cast<SIZE_T>(ex.ullTotalPageFile);
  status->dwAvailPageFile = static_cast<SIZE_T>(ex.ullAvailPageFile);
  status->dwTotalVirtual = static_cast<SIZE_T>(ex.ullTotalVirtual);
  status->dwAvailVirtual = static_cast<SIZE_T>(ex.ullAvailVirtual);
}

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char host[256] = {};
  // One byte less than the array is offered, so the zeroed last byte ends the name even if it was
  // cut.
  if (gethostname(host, sizeof host - 1) != 0) std::strcpy(host, "LOCALHOST");
  std::string name = win::system::AnsiUpper(win::system::AnsiFromUtf8(host));
  // Keeps the part before the first dot, within the length limit: "studio.lan" becomes "STUDIO".
  // Without a dot, find returns npos and the limit alone applies.
  name = name.substr(0, std::min(name.find('.'), static_cast<size_t>(MAX_COMPUTERNAME_LENGTH)));
  if (!buffer || *size < name.size() + 1) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  // On success the size excludes the terminator, though the failure above includes it: "STUDIO"
  // needs 7 and then reports 6.
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return TRUE;
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name;
  // The account of the effective user comes first, then USER; with neither, the name is empty and
  // the call still succeeds.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) {
    name = pw->pw_name;
  } else if (const char* user = std::getenv("USER")) {
    name = user;
  }
  name = win::system::AnsiFromUtf8(name);
  if (!buffer || *size < name.size() + 1) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // Here the terminator is counted on success as well, unlike in GetComputerNameA: a name of four
  // letters reports 5.
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size() + 1);
  return TRUE;
}

namespace win::system {

namespace {

// The value of `key` in a "key=value" or "key : value" line; quotes around it dropped.
std::string ValueOf(const std::string& line, const std::string& key, char separator) {
  if (line.compare(0, key.size(), key) != 0) return {};
  size_t at = line.find(separator, key.size());
  // Only blanks may stand between key and separator, so the key "model" does not match a "model
  // name : ..." line.
  if (at == std::string::npos || line.find_first_not_of(" \t", key.size()) != at) return {};
  // With nothing but blanks after the separator the value is empty, which FirstValue treats like a
  // missing key.
  std::string value = line.substr(line.find_first_not_of(" \t", at + 1) == std::string::npos
                                      ? line.size()
                                      : line.find_first_not_of(" \t", at + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

// Returns the first value that is not empty. A file that cannot be opened yields no lines and so
// an empty string, which lets callers try another source.
std::string FirstValue(const char* path, const std::string& key, char separator) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::string value = ValueOf(line, key, separator);
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

OperatingSystemFacts GetOperatingSystemFacts() {
  OperatingSystemFacts facts;
  // Zeroed so that machine, the fallback for the processor name below, is an empty string if uname
  // fails.
  struct utsname names{};
  if (uname(&names) == 0) {
    facts.systemName = names.sysname;
    facts.release = names.release;
    facts.version = names.version;
  }
  facts.distribution = FirstValue("/etc/os-release", "PRETTY_NAME", '=');
  if (facts.distribution.empty()) facts.distribution = FirstValue("/usr/lib/os-release", "PRETTY_NAME", '=');
  facts.processor = FirstValue("/proc/cpuinfo", "model name", ':');
  if (facts.processor.empty()) facts.processor = names.machine;
  return facts;
}

}  // namespace win::system
