/*
 * Provides the Windows C runtime's file calls on Linux: status, folder and access calls, the find
 * family, and path splitting and joining. Calls that reach the file system pass their path through
 * LinuxPath or FindEntries first and report failure as -1 with errno set. A search lives in a
 * CrtFind behind a handle: _findfirst creates it, _findnext advances it and _findclose ends it.
 */
#include "win/system/crt.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "find.h"
#include "kernel_object.h"
#include "paths.h"
#include "time_convert.h"
#include "win/system/files.h"

using win::system::LinuxPath;

namespace {

// The matches are gathered once by _findfirst; `next` is the index of the entry _findnext hands
// out, so later changes in the folder do not show.
class CrtFind : public win::system::KernelObject {
 public:
  std::vector<win::system::FoundEntry> entries;
  size_t next = 0;
};

void Fill(const win::system::FoundEntry& entry, struct _finddata_t* data) {
  std::memset(data, 0, sizeof *data);
  data->attrib = entry.attributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR | _A_ARCH);
  // The creation time is filled from the last write time, the same value as time_write.
  data->time_create = win::system::UnixTimeFromFileTime(entry.written);
  data->time_access = win::system::UnixTimeFromFileTime(entry.accessed);
  data->time_write = win::system::UnixTimeFromFileTime(entry.written);
  // The size field holds 32 bits, so a larger file reports 0xFFFFFFFF instead of a wrapped,
  // misleadingly small size.
  data->size = entry.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(entry.size);
  std::memcpy(data->name, entry.name.c_str(), entry.name.size() + 1);
}

// Copies at most capacity - 1 characters and ends them with a NUL. `capacity` must be at least 1,
// or the subtraction wraps; a null `out` means the caller does not want this part.
void CopyCut(char* out, size_t capacity, std::string_view part) {
  if (!out) return;
  const size_t n = std::min(part.size(), capacity - 1);
  std::copy_n(part.data(), n, out);  // an empty part's data() may be null
  out[n] = '\0';
}

}  // namespace

int _stat(const char* path, struct _stat* buffer) {
  if (!path || !buffer) {
    errno = EINVAL;
    return -1;
  }
  struct stat st {};
  if (stat(LinuxPath(path).c_str(), &st) != 0) return -1;
  std::memset(buffer, 0, sizeof *buffer);
  buffer->st_dev = static_cast<uint32_t>(st.st_dev);
  buffer->st_ino = static_cast<uint32_t>(st.st_ino);
  // Kinds other than folder, regular file and character device get no type bits. The permission
  // bits come from the file's owner, whoever the calling user is.
  uint16_t mode = S_ISDIR(st.st_mode) ? _S_IFDIR : S_ISREG(st.st_mode) ? _S_IFREG : S_ISCHR(st.st_mode) ? _S_IFCHR : 0;
  if (st.st_mode & S_IRUSR) mode |= _S_IREAD;
  if (st.st_mode & S_IWUSR) mode |= _S_IWRITE;
  if (st.st_mode & S_IXUSR) mode |= _S_IEXEC;
  buffer->st_mode = mode;
  buffer->st_nlink = static_cast<int16_t>(st.st_nlink);
  buffer->st_rdev = static_cast<uint32_t>(st.st_rdev);
  buffer->st_size = st.st_size;
  buffer->st_atim = st.st_atim;
  buffer->st_mtim = st.st_mtim;
  buffer->st_ctim = st.st_ctim;
  return 0;
}

int _mkdir(const char* path) { return path ? mkdir(LinuxPath(path).c_str(), 0777) : (errno = EINVAL, -1); }

int _rmdir(const char* path) { return path ? rmdir(LinuxPath(path).c_str()) : (errno = EINVAL, -1); }

int _unlink(const char* path) { return path ? unlink(LinuxPath(path).c_str()) : (errno = EINVAL, -1); }

int _access(const char* path, int mode) {
  // The modes let through are 0 (exists), 2 (write), 4 (read) and 6 (both); any other bit is
  // refused.
  if (!path || (mode & ~6)) {
    errno = EINVAL;
    return -1;
  }
  const int flags = mode == 0 ? F_OK : ((mode & 2) ? W_OK : 0) | ((mode & 4) ? R_OK : 0);
  return access(LinuxPath(path).c_str(), flags);
}

intptr_t _findfirst(const char* pattern, struct _finddata_t* data) {
  if (!pattern || !data) {
    errno = EINVAL;
    return -1;
  }
  auto find = std::make_shared<CrtFind>();
  if (DWORD error = win::system::FindEntries(pattern, find->entries)) {
    errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT : EINVAL;
    return -1;
  }
  // Relies on FindEntries giving at least one entry whenever it returns 0.
  Fill(find->entries[0], data);
  find->next = 1;
  return reinterpret_cast<intptr_t>(win::system::AddHandle(find));
}

int _findnext(intptr_t handle, struct _finddata_t* data) {
  auto find = win::system::FindHandleAs<CrtFind>(reinterpret_cast<HANDLE>(handle));
  if (!find || !data) {
    errno = EINVAL;
    return -1;
  }
  // ENOENT marks the normal end of the search: with three matches, _findfirst gives one, two calls
  // here succeed and the next ends it.
  if (find->next >= find->entries.size()) {
    errno = ENOENT;
    return -1;
  }
  Fill(find->entries[find->next++], data);
  return 0;
}

int _findclose(intptr_t handle) {
  const auto h = reinterpret_cast<HANDLE>(handle);
  // The type is checked before closing, so a handle of another kind is refused with EINVAL and
  // stays open.
  if (!win::system::FindHandleAs<CrtFind>(h)) {
    errno = EINVAL;
    return -1;
  }
  CloseHandle(h);
  return 0;
}

// Splits at the last '/' and then at the last '.' of the name: "/data/maps/a.tar.gz" gives dir
// "/data/maps/", fname "a.tar" and ext ".gz". The drive comes out empty.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  const std::string_view whole = path ? path : "";
  const size_t slash = whole.find_last_of('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : whole.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  CopyCut(drive, _MAX_DRIVE, "");
  CopyCut(dir, _MAX_DIR, folder);
  CopyCut(fname, _MAX_FNAME, dot == std::string_view::npos ? name : name.substr(0, dot));
  CopyCut(ext, _MAX_EXT, dot == std::string_view::npos ? std::string_view() : name.substr(dot));
}

// Adds the '/' and the '.' where the parts lack them: dir "maps", fname "a" and ext "txt" give
// "maps/a.txt". An empty dir adds no slash, so the result stays relative.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  std::string joined = drive ? drive : "";
  if (dir && *dir) {
    joined += dir;
    if (joined.back() != '/') joined += '/';
  }
  if (fname) joined += fname;
  if (ext && *ext) {
    if (*ext != '.') joined += '.';
    joined += ext;
  }
  CopyCut(path, _MAX_PATH, joined);
}
