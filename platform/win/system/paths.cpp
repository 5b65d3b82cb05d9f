/*
 * Bridges Windows style 1252 paths and errors to Linux ones. LinuxPath() converts a path to UTF-8
 * and, if it does not exist as written, looks up each component without regard to case.
 * ErrorFromErrno() turns an errno value back into a Win32 code, and ReplaceFileContent() reports
 * its save through it.
 */
#include "paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "ansi.h"
#include "win/detail/safe_save.h"

namespace win::system {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat() does not follow links, so a dangling link counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to 1252 case.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  // An empty folder name stands for the root, which is how LinuxPath() starts an absolute path. A
  // folder that cannot be opened counts as no match, and of several matches the first in directory
  // order wins.
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (!dir) return std::string();
  const std::string wanted = AnsiUpper(AnsiFromUtf8(name));
  std::string found;
  while (dirent* entry = readdir(dir)) {
    if (AnsiUpper(AnsiFromUtf8(entry->d_name)) == wanted) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

// With only "/data" on disk, "/Data/New/a.txt" becomes "/data/New/a.txt": the part that exists
// gets its real spelling, the rest stays as given, so a new file lands in the existing folder.
std::string LinuxPath(std::string_view ansiPath) {
  const std::string path = Utf8FromAnsi(ansiPath);
  if (path.empty() || Exists(path)) return path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const bool absolute = path[0] == '/';
  // `resolved` is used for lookups and begins with "." for a relative path; `result` is what the
  // caller gets, without that prefix.
  std::string resolved = absolute ? "" : ".";
  std::string result;
  bool matching = true;
  for (size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
    std::string part = parts[i];
    if (matching && !part.empty() && part != "." && part != ".." && !Exists(resolved + "/" + part)) {
      std::string other = FindNoCase(resolved, part);
      if (other.empty()) {
        // Nothing can exist below a missing component, so the remaining parts are copied without
        // reading folders.
        matching = false;
      } else {
        part = other;
      }
    }
    resolved += "/" + part;
    if (!result.empty() || absolute) result += "/";
    // Empty parts are appended too, which preserves doubled and trailing slashes.
    result += part;
  }
  return result;
}

std::string AnsiPath(std::string_view utf8Path) { return AnsiFromUtf8(utf8Path); }

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

DWORD ErrorFromErrno(int error, const std::string& linuxPath) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT: {
      if (linuxPath.empty()) return ERROR_FILE_NOT_FOUND;
      struct stat st {};
      // ENOENT does not say which part is missing, so the parent folder is checked. This stat()
      // can overwrite errno, which is why the error comes in as a value.
      const bool folderThere = stat(FolderOf(linuxPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      return folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return 206;  // ERROR_FILENAME_EXCED_RANGE
    case EROFS:
      return 19;  // ERROR_WRITE_PROTECT
    case EXDEV:
      return 17;  // ERROR_NOT_SAME_DEVICE
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
    case ETXTBSY:
      return 32;  // ERROR_SHARING_VIOLATION
    default:
      return 31;  // ERROR_GEN_FAILURE
  }
}

mode_t NewFileMode() {
  // umask() cannot be read without changing it, which would race other threads.
  mode_t mask = 022;
  // If the file or its Umask line is missing, 022 stands and the mode is 0644; a mask of 077 gives
  // 0600.
  if (FILE* status = fopen("/proc/self/status", "r")) {
    char line[128];
    while (fgets(line, sizeof line, status)) {
      unsigned value = 0;
      if (sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    fclose(status);
  }
  return 0666 & ~mask;
}

DWORD ReplaceFileContent(const std::string& linuxPath, std::string_view content) {
  const int error = win::detail::SafeSave(linuxPath, content);
  // A nonzero result of SafeSave() is taken as an errno value.
  return error ? ErrorFromErrno(error, linuxPath) : ERROR_SUCCESS;
}

}  // namespace win::system
