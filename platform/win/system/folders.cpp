/*
 * Answers the Win32 queries about special folders, temporary file names, free space and drives.
 * Mounts take the place of drives: ReadMountTable supplies them, IsVolume chooses the ones listed
 * as roots and DriveTypeOfMount gives their type. Paths come in through LinuxPath and go out
 * through AnsiPath. The folder queries share CopyOrNeed, so a buffer that is too small yields the
 * size needed and no partial text.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "paths.h"
#include "win/detail/mount_table.h"
#include "win/detail/user_folders.h"
#include "win/system/files.h"
#include "win/system/time.h"

using win::system::AnsiPath;
using win::system::ErrorFromErrno;
using win::system::LinuxPath;
using win::detail::MountEntry;
using win::detail::ReadMountTable;
using win::detail::IsVolume;
using win::detail::DriveTypeOfMount;

namespace {

// Copies `text` and a zero when it fits; the Windows size convention of the folder
// queries: the length without the zero, or the size needed with it.
DWORD CopyOrNeed(const std::string& text, LPSTR buffer, DWORD size) {
  // "/tmp/" has 5 characters: a size of 5 returns 6 and leaves the buffer alone, a size of 6
  // copies and returns 5. A result larger than the size passed in thus means that nothing was
  // copied.
  if (!buffer || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

bool StatFileSystem(LPCSTR root, struct statvfs& fs) {
  // A null or empty root stands for the current folder.
  const std::string path = root && *root ? LinuxPath(root) : std::string(".");
  if (statvfs(path.c_str(), &fs) == 0) return true;
  SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno, path));
  return false;
}

// Caps instead of wrapping: 0x100000000 would otherwise turn into 0.
DWORD Clamp(uint64_t value) { return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(value); }

}  // namespace

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  return CopyOrNeed(AnsiPath(win::detail::TemporaryFolder()) + "/", buffer, size);
}

// Works in two ways. A nonzero unique only builds the name, without creating or looking for a
// file; zero tries numbers until one is free and creates that file. Folder "/tmp", prefix "abcd"
// and unique 0x1A2B give "/tmp/abc1A2B.TMP", as only three characters of the prefix count.
UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer) {
  if (!path || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  struct stat st {};
  if (stat(LinuxPath(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  std::string base = path;
  if (base.empty() || base.back() != '/') base += '/';
  base += std::string(prefix ? prefix : "").substr(0, 3);
  auto nameFor = [&](UINT number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%X", number & 0xFFFF);
    return base + digits + ".TMP";
  };
  if (unique != 0) {
    const std::string name = nameFor(unique);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return unique & 0xFFFF;
  }
  UINT number = (GetTickCount() & 0xFFFF) ? (GetTickCount() & 0xFFFF) : 1;
  for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
    const std::string name = nameFor(number);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    // Readable by the user alone: temporary files often hold what the user made.
    const int fd = open(LinuxPath(name).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    // The empty file stays behind to reserve the name. O_EXCL makes the check and the creation one
    // step, so two processes cannot both get it.
    if (fd >= 0) {
      close(fd);
      std::memcpy(buffer, name.c_str(), name.size() + 1);
      return number;
    }
    // Only a name already taken is worth another number; other errors would recur with each one.
    if (errno != EEXIST) {
      SetLastError(ErrorFromErrno(errno));
      return 0;
    }
    // Steps from 0xFFFF back to 1 and so skips 0, which callers read as failure.
    number = (number % 0xFFFF) + 1;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  const std::string folder = win::detail::WindowsFolder();
  win::detail::EnsureFolder(folder);
  return CopyOrNeed(AnsiPath(folder), buffer, size);
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
  const std::string folder = win::detail::SystemFolder();
  win::detail::EnsureFolder(folder);
  return CopyOrNeed(AnsiPath(folder), buffer, size);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) {
    SetLastError(ErrorFromErrno(errno));
    return 0;
  }
  return CopyOrNeed(AnsiPath(cwd), buffer, size);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  const std::string linux = LinuxPath(path);
  if (chdir(linux.c_str()) != 0) return Fail(errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFromErrno(errno, linux));
  return TRUE;
}

BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector, LPDWORD freeClusters,
                       LPDWORD totalClusters) {
  struct statvfs fs {};
  if (!StatFileSystem(root, fs)) return FALSE;
  // f_blocks and the free counts are in units of f_frsize; f_bsize serves when that is zero.
  const uint64_t cluster = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
  // Sectors per cluster times bytes per sector must give the cluster size: 4096 becomes 8 times
  // 512, and a size that is no multiple of 512 becomes one sector of its own.
  const uint64_t sector = cluster % 512 == 0 ? 512 : cluster;
  if (sectorsPerCluster) *sectorsPerCluster = static_cast<DWORD>(cluster / sector);
  if (bytesPerSector) *bytesPerSector = static_cast<DWORD>(sector);
  if (freeClusters) *freeClusters = Clamp(fs.f_bavail);
  if (totalClusters) *totalClusters = Clamp(fs.f_blocks);
  return TRUE;
}

BOOL GetDiskFreeSpaceExA(LPCSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER totalBytes,
                         PULARGE_INTEGER freeBytes) {
  struct statvfs fs {};
  if (!StatFileSystem(folder, fs)) return FALSE;
  const uint64_t cluster = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
  // f_bavail leaves out the blocks reserved for privileged users and f_bfree includes them, so
  // this figure can be lower than freeBytes. The cast makes the product 64 bits wide.
  if (freeToCaller) freeToCaller->QuadPart = static_cast<uint64_t>(fs.f_bavail) * cluster;
  if (totalBytes) totalBytes->QuadPart = static_cast<uint64_t>(fs.f_blocks) * cluster;
  if (freeBytes) freeBytes->QuadPart = static_cast<uint64_t>(fs.f_bfree) * cluster;
  return TRUE;
}

// Each root ends in a zero and one more zero ends the list. "/" and "/home/" take 2 and 7 bytes: 9
// is returned on success, and 10 is the size needed.
DWORD GetLogicalDriveStringsA(DWORD size, LPSTR buffer) {
  std::vector<std::string> roots;
  for (const MountEntry& mount : ReadMountTable()) {
    if (!IsVolume(mount)) continue;
    std::string root = AnsiPath(mount.point);
    if (root.back() != '/') root += '/';
    // Several mounts can share one mount point, which is listed once.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  std::sort(roots.begin(), roots.end());  // "/" sorts first
  std::string list;
  for (const std::string& root : roots) list.append(root).push_back('\0');
  if (!buffer || size < list.size() + 1) return static_cast<DWORD>(list.size() + 1);
  std::memcpy(buffer, list.data(), list.size());
  buffer[list.size()] = '\0';
  return static_cast<DWORD>(list.size());
}

// A given root must itself be a mount point: with a mount on "/home", "/home/" gives its type and
// "/home/user" gives DRIVE_NO_ROOT_DIR. A null or empty root asks for the drive that holds the
// current folder.
UINT GetDriveTypeA(LPCSTR root) {
  std::string path;
  if (root && *root) {
    path = LinuxPath(root);
  } else {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return DRIVE_UNKNOWN;
    path = cwd;
  }
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return DRIVE_NO_ROOT_DIR;
  // realpath has resolved links and relative parts, so the path can be compared with the mount
  // points as text.
  std::string wanted = WithoutTrailingSlash(resolved);
  const std::vector<MountEntry> mounts = ReadMountTable();
  if (!(root && *root)) {
    // The current folder's own drive: the longest mount point above it.
    size_t best = 0;
    for (const MountEntry& mount : mounts) {
      const std::string& p = mount.point;
      // The character after the prefix must be a slash or the end, otherwise "/home" would count
      // as lying above "/homework".
      const bool above = p == "/" || (wanted.compare(0, p.size(), p) == 0 && (wanted.size() == p.size() || wanted[p.size()] == '/'));
      if (above && p.size() >= best) {
        best = p.size();
        path = p;
      }
    }
    wanted = path;
  }
  // The last mount on a point is the one in effect.
  for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) {
    if (WithoutTrailingSlash(it->point) == wanted) return DriveTypeOfMount(*it);
  }
  return DRIVE_NO_ROOT_DIR;
}
