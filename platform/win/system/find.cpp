/*
 * Searches a folder with Windows wildcards and serves the results one by one through a search
 * handle. FindEntries reads the whole folder, filters it with MatchesPattern and sorts it;
 * FindFirstFileA keeps that list in a FindObject, and FindNextFileA steps through it by index. A
 * search is therefore a snapshot: files created or deleted after it began do not change what it
 * returns.
 */
#include "find.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ansi.h"
#include "kernel_object.h"
#include "paths.h"
#include "time_convert.h"
#include "win/system/files.h"

namespace win::system {
namespace {

// Remembers only the last '*'. On a mismatch that star takes one more character and matching
// resumes behind it. For "abcbd" against "a*bd" the star first takes nothing, 'b' matches, 'd'
// fails on 'c'; the star grows to "bc" and the rest matches.
bool Glob(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || AnsiToUpper(pattern[p]) == AnsiToUpper(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*" || pattern == "*.*") return true;
  if (Glob(name, pattern)) return true;
  // Names with a dot have had their chance in Glob above. For the others the pattern's end is cut
  // off: "readme.*" is tried as "readme", and "*." as "*", which accepts "Makefile".
  const bool nameHasDot = name.find('.') != std::string_view::npos;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && !nameHasDot) {
    return Glob(name, pattern.substr(0, pattern.size() - 2));
  }
  if (!pattern.empty() && pattern.back() == '.' && !nameHasDot) return Glob(name, pattern.substr(0, pattern.size() - 1));
  return false;
}

DWORD FindEntries(std::string_view ansiPattern, std::vector<FoundEntry>& entries) {
  entries.clear();
  const size_t slash = ansiPattern.find_last_of('/');
  const std::string folderAnsi =
      slash == std::string_view::npos ? "." : slash == 0 ? "/" : std::string(ansiPattern.substr(0, slash));
  const std::string_view pattern = slash == std::string_view::npos ? ansiPattern : ansiPattern.substr(slash + 1);
  const std::string folder = LinuxPath(folderAnsi);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno, folder);
  // Tested after opendir, so that a missing folder is still reported as a path error.
  if (pattern.empty()) {
    closedir(dir);
    return ERROR_FILE_NOT_FOUND;
  }
  const bool isRoot = folder == "/";
  while (dirent* entry = readdir(dir)) {
    const std::string utf8 = entry->d_name;
    if (isRoot && (utf8 == "." || utf8 == "..")) continue;
    std::string name = AnsiFromUtf8(utf8);
    // Fill copies the name and its zero into cFileName, which holds MAX_PATH characters, so longer
    // names must not get into the list.
    if (name.size() >= MAX_PATH || !MatchesPattern(name, pattern)) continue;
    const std::string full = folder + "/" + utf8;
    struct stat st {};
    // A link is described by its target; lstat steps in for a dangling link, so that it is still
    // listed. An entry that vanished since readdir is skipped.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
    FoundEntry found;
    found.name = std::move(name);
    found.attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (access(full.c_str(), W_OK) != 0) found.attributes |= FILE_ATTRIBUTE_READONLY;
    if (utf8.size() > 1 && utf8[0] == '.' && utf8 != "..") found.attributes |= FILE_ATTRIBUTE_HIDDEN;
    found.accessed = FileTimeFromTimespec(st.st_atim);
    found.written = FileTimeFromTimespec(st.st_mtim);
    found.changed = FileTimeFromTimespec(st.st_ctim);
    found.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    entries.push_back(std::move(found));
  }
  closedir(dir);
  // Names that differ only in case are ordered by their exact bytes, so the result does not depend
  // on the order readdir delivers.
  std::sort(entries.begin(), entries.end(), [](const FoundEntry& a, const FoundEntry& b) {
    const std::string ua = AnsiUpper(a.name), ub = AnsiUpper(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return entries.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

}  // namespace win::system

namespace {

class FindObject : public win::system::KernelObject {
 public:
  std::vector<win::system::FoundEntry> entries;
  // Index of the entry that the next FindNextFileA returns.
  size_t next = 0;
};

// Expects a name shorter than MAX_PATH, which FindEntries ensures.
void Fill(const win::system::FoundEntry& entry, LPWIN32_FIND_DATAA data) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = entry.attributes;
  data->ftCreationTime = entry.written;
  data->ftLastAccessTime = entry.accessed;
  data->ftLastWriteTime = entry.written;
  data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(entry.size);
  std::memcpy(data->cFileName, entry.name.c_str(), entry.name.size() + 1);
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto find = std::make_shared<FindObject>();
  if (DWORD error = win::system::FindEntries(pattern, find->entries)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  // The first entry exists, because FindEntries returns an error for an empty list.
  Fill(find->entries[0], data);
  find->next = 1;
  return win::system::AddHandle(find);
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  auto find = win::system::FindHandleAs<FindObject>(handle);
  if (!find || !data) {
    SetLastError(find ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (find->next >= find->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  Fill(find->entries[find->next++], data);
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  if (!win::system::FindHandleAs<FindObject>(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(handle);
}
