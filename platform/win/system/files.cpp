/*
 * Implements the Win32 file calls on top of POSIX descriptors. CreateFileA opens a descriptor,
 * wraps it in a FileObject and returns a handle for it; the calls that read, write, seek or query
 * by handle get the object back through FileOf. Calls that take a name convert it with LinuxPath
 * first and then work on the path. Failures are turned from errno into a Windows error code for
 * GetLastError. CopyFileA and moves across file systems share CopyContent, and OpenFile is layered
 * on DeleteFileA and CreateFileA.
 */
#include "win/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kernel_object.h"
#include "paths.h"
#include "time_convert.h"
#include "win/detail/safe_save.h"

using win::system::ErrorFromErrno;
using win::system::LinuxPath;

namespace {

// Owns the descriptor, which is closed when the last shared_ptr goes. A call that holds the
// pointer from FileOf therefore keeps the descriptor open until it returns, even if another thread
// closes the handle meanwhile.
class FileObject : public win::system::KernelObject {
 public:
  FileObject(int fd, std::string path, bool deleteOnClose) : fd(fd), path(std::move(path)), deleteOnClose(deleteOnClose) {}
  ~FileObject() override {
    close(fd);
    // Deletion goes by name, because POSIX cannot unlink through a descriptor; that is why the
    // path is kept for the life of the object.
    if (deleteOnClose) unlink(path.c_str());
  }
  const int fd;
  const std::string path;
  const bool deleteOnClose;
};

// On null the last error is already set, so callers just return their own failure value.
std::shared_ptr<FileObject> FileOf(HANDLE handle) {
  auto file = win::system::FindHandleAs<FileObject>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that stat cannot
// reach counts as none.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies `from` over `to` through a safe save, with the source's permissions and
// modification time, as Windows keeps them on copies.
DWORD CopyContent(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrorFromErrno(errno, from);
  struct stat st {};
  fstat(in, &st);
  // Linux lets a folder be opened for reading and fails only at the first read, so it is refused
  // here, before a save of the target begins.
  if (S_ISDIR(st.st_mode)) {
    close(in);
    return ERROR_ACCESS_DENIED;
  }
  // The writer handed to SafeSave: it fills the descriptor it is given and returns 0 or an errno
  // value.
  auto copy = [in, &st](int out) {
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(in, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        // A signal that arrives before any data is no failure; the same read is simply repeated.
        if (errno == EINTR) continue;
        return errno;
      }
      if (int error = win::detail::SaveWrite(out, buffer, static_cast<size_t>(n))) return error;
    }
    // Has to follow the last write, since each write sets the modification time anew. The first
    // element is the access time, the second the modification time.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    return 0;
  };
  // The mask drops the file type and keeps the permission, set-ID and sticky bits: a st_mode of
  // 0100644 becomes 0644.
  const int error = win::detail::SafeSave(to, copy, win::detail::SaveOptions{static_cast<int>(st.st_mode & 07777)});
  close(in);
  return error ? ErrorFromErrno(error, to) : ERROR_SUCCESS;
}

// Holds the last mode set, so that SetErrorMode can return the previous one; the exchange does
// both in one atomic step.
std::atomic<UINT> gErrorMode{0};

}  // namespace

// Builds the open flags from access and disposition, settles the folder case, then opens. The
// share mode, security attributes and template handle have no effect. The last error is set on
// success too, because it tells the caller whether the file was there before.
HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE) {
  if (!fileName || !*fileName) {
    SetLastError(fileName ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = LinuxPath(fileName);
  // GENERIC_ALL counts as both reading and writing. With neither kind of bit, as when a caller
  // only wants to query the file, the descriptor is opened read-only.
  const bool read = access & (GENERIC_READ | GENERIC_ALL);
  const bool write = access & (GENERIC_WRITE | GENERIC_ALL);
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  // POSIX leaves O_TRUNC on a read-only descriptor unspecified, so CREATE_ALWAYS and
  // TRUNCATE_EXISTING are refused without write access.
  if ((flags & O_TRUNC) && !write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st {};
  // Asked before open, because afterwards a file just created looks the same as one that was
  // already there.
  const bool existed = stat(path.c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) {
    if (!(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || write) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    // Replaces the flags built so far: open fails on an existing folder when O_CREAT is among
    // them.
    flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  }
  // Matters only when open creates the file, and the umask still applies: 0666 under a umask of
  // 022 gives 0644. With 0444 the descriptor that creates the file can still write to it; only
  // later opens are held to the mode.
  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  const int fd = open(path.c_str(), flags, mode);
  if (fd < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = win::system::AddHandle(
      std::make_shared<FileObject>(fd, path, (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0));
  const bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  // ERROR_ALREADY_EXISTS is information here, not failure: the handle returned with it is valid.
  SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

// Repeats read until the count is reached or the file ends, since one read may deliver less than
// asked. Reaching the end is a success with a short count: asking for 16 bytes of a 10-byte file
// returns TRUE with 10, and the next call TRUE with 0.
BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  auto file = FileOf(handle);
  if (!file) return FALSE;
  // Overlapped requests are refused, and a null buffer is accepted only for a count of zero.
  if (overlapped || (!buffer && bytesToRead)) return Fail(ERROR_INVALID_PARAMETER);
  size_t done = 0;
  while (done < bytesToRead) {
    const ssize_t n = read(file->fd, static_cast<char*>(buffer) + done, bytesToRead - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (bytesRead) *bytesRead = static_cast<DWORD>(done);
      // The handle has been found by now, so EBADF means that its descriptor was not opened for
      // reading.
      return Fail(errno == EISDIR ? ERROR_INVALID_FUNCTION : errno == EBADF ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno));
    }
    done += static_cast<size_t>(n);
  }
  if (bytesRead) *bytesRead = static_cast<DWORD>(done);
  return TRUE;
}

// Repeats write until everything is out. On failure the count still tells how much was written: if
// the disk fills after 4096 of 8192 bytes, the result is FALSE with 4096.
BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (overlapped || (!buffer && bytesToWrite)) return Fail(ERROR_INVALID_PARAMETER);
  size_t done = 0;
  while (done < bytesToWrite) {
    const ssize_t n = write(file->fd, static_cast<const char*>(buffer) + done, bytesToWrite - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (bytesWritten) *bytesWritten = static_cast<DWORD>(done);
      return Fail(errno == EBADF ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno));
    }
    done += static_cast<size_t>(n);
  }
  if (bytesWritten) *bytesWritten = static_cast<DWORD>(done);
  return TRUE;
}

// Works out the absolute target first, so that a position before the start of the file can be
// reported as ERROR_NEGATIVE_SEEK; lseek by itself would only give EINVAL.
DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method) {
  auto file = FileOf(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t offset = distance;
  if (distanceHigh) {
    // Both halves form one signed 64-bit distance: high -1 with low -16 gives 0xFFFFFFFFFFFFFFF0,
    // which is -16 again. The low half passes through uint32_t so that its top bit does not spread
    // over the high half. Without a high half, distance is itself signed.
    offset = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                  static_cast<uint32_t>(distance));
  }
  const off_t base = whence == SEEK_SET ? 0 : lseek(file->fd, 0, whence);
  if (base < 0 || base + offset < 0) {
    SetLastError(base < 0 ? ErrorFromErrno(errno) : ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  const off_t position = lseek(file->fd, base + offset, SEEK_SET);
  if (position < 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
  // A low part equal to INVALID_SET_FILE_POINTER is no failure; the caller tells by the error.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

// Cuts or extends the file to the current position, so callers move there with SetFilePointer
// first. At position 100 a 40-byte file grows to 100 bytes, the new 60 reading as zeros.
BOOL SetEndOfFile(HANDLE handle) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  const off_t position = lseek(file->fd, 0, SEEK_CUR);
  // ftruncate can report a descriptor that is not open for writing as EINVAL, hence the access
  // error.
  if (position < 0 || ftruncate(file->fd, position) != 0) return Fail(errno == EINVAL ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno));
  return TRUE;
}

// Returns the low 32 bits and stores the rest in sizeHigh: 5368709120 bytes give 1 and 1073741824.
// The error is cleared on success because a low half of 0xFFFFFFFF equals INVALID_FILE_SIZE, and
// only the error tells the two apart.
DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  auto file = FileOf(handle);
  if (!file) return INVALID_FILE_SIZE;
  struct stat st {};
  if (fstat(file->fd, &st) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  struct stat st {};
  if (fstat(file->fd, &st) != 0) return Fail(ErrorFromErrno(errno));
  // struct stat has no creation time, so callers get the time of the last write in its place.
  if (creation) *creation = win::system::FileTimeFromTimespec(st.st_mtim);
  if (lastAccess) *lastAccess = win::system::FileTimeFromTimespec(st.st_atim);
  if (lastWrite) *lastWrite = win::system::FileTimeFromTimespec(st.st_mtim);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  // fsync gives EINVAL for descriptors that cannot be synced, such as pipes; that counts as done.
  if (fsync(file->fd) != 0 && errno != EINVAL) return Fail(ErrorFromErrno(errno));
  return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName) {
  if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = LinuxPath(fileName);
  if (IsFolder(path)) return Fail(ERROR_ACCESS_DENIED);
  if (unlink(path.c_str()) != 0) return Fail(ErrorFromErrno(errno, path));
  return TRUE;
}

// Tries rename first and falls back to copy and delete only when the two paths lie on different
// file systems. lstat is used so that a symbolic link is examined itself and not what it points
// to.
BOOL MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
  if (!existing || !target) return Fail(ERROR_INVALID_PARAMETER);
  const std::string from = LinuxPath(existing);
  const std::string to = LinuxPath(target);
  struct stat st {};
  if (lstat(from.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, from));
  const bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  // A rename that only changes the case of the name is no clash with itself.
  struct stat other {};
  // Inode numbers are unique only within one device, so both numbers must agree before the two
  // names count as the same file.
  const bool targetThere = lstat(to.c_str(), &other) == 0 && !(other.st_ino == st.st_ino && other.st_dev == st.st_dev);
  // Has to come before rename, which would replace an existing file without asking. An existing
  // folder is refused even with MOVEFILE_REPLACE_EXISTING.
  if (targetThere && (!replace || S_ISDIR(other.st_mode))) return Fail(ERROR_ALREADY_EXISTS);
  if (rename(from.c_str(), to.c_str()) == 0) return TRUE;
  if (errno != EXDEV) return Fail(ErrorFromErrno(errno, to));
  // Across file systems only files move, by copy and delete.
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
  // The source is removed only once the copy has succeeded, so a failed copy leaves it in place.
  if (DWORD error = CopyContent(from, to)) return Fail(error);
  unlink(from.c_str());
  return TRUE;
}

BOOL MoveFileA(LPCSTR existing, LPCSTR target) { return MoveFileExA(existing, target, MOVEFILE_COPY_ALLOWED); }

BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists) {
  if (!existing || !target) return Fail(ERROR_INVALID_PARAMETER);
  const std::string from = LinuxPath(existing);
  const std::string to = LinuxPath(target);
  struct stat st {};
  if (failIfExists && stat(to.c_str(), &st) == 0) return Fail(ERROR_FILE_EXISTS);
  if (IsFolder(to)) return Fail(ERROR_ACCESS_DENIED);
  if (DWORD error = CopyContent(from, to)) return Fail(error);
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  if (!pathName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = LinuxPath(pathName);
  if (mkdir(path.c_str(), 0777) != 0) {
    // mkdir creates a single level, so ENOENT means that a parent folder is missing.
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno, path));
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR pathName) {
  if (!pathName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = LinuxPath(pathName);
  if (rmdir(path.c_str()) != 0) {
    // POSIX lets rmdir report a folder that is not empty as either EEXIST or ENOTEMPTY; the first
    // is mapped here, since elsewhere it means a name that is taken.
    return Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFromErrno(errno, path));
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = LinuxPath(fileName);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    SetLastError(ErrorFromErrno(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  // Asks whether this process may write, not what the mode bits say, so a file of another user can
  // show as read-only although its owner can write to it.
  if (access(path.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Dot files count as hidden: ".config" does, while the size test leaves out "." and the
  // comparison "..". FindEntries applies the same rule to its entries.
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
  if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = LinuxPath(fileName);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path));
  mode_t mode = st.st_mode & 07777;
  // Read-only is the only attribute that has an effect. Setting it removes the write bits of
  // owner, group and others, 0664 becoming 0444; clearing it gives back the owner's bit alone,
  // 0444 becoming 0644. A mode the owner can already write to stays as it is.
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    mode &= ~static_cast<mode_t>(0222);
  } else if (!(mode & 0200)) {
    mode |= 0200;
  }
  if (chmod(path.c_str(), mode) != 0) return Fail(ErrorFromErrno(errno, path));
  return TRUE;
}

// The result depends on the style: OF_PARSE gives 0 and OF_DELETE and OF_EXIST give 1, none of
// them a handle to close; otherwise it is an open file handle. Once the record is filled, errors
// go both into it and into the last error.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT record, UINT style) {
  if (!fileName || !record) return HFILE_ERROR;
  std::memset(record, 0, sizeof *record);
  record->cBytes = sizeof *record;
  const std::string path = LinuxPath(fileName);
  char full[PATH_MAX];
  // realpath fails for a file that does not exist yet, as with OF_CREATE; the record then shows
  // the name as given.
  const std::string shown = realpath(path.c_str(), full) ? win::system::AnsiPath(full) : std::string(fileName);
  std::snprintf(record->szPathName, sizeof record->szPathName, "%s", shown.c_str());
  record->fFixedDisk = 1;
  if (style & OF_PARSE) return 0;
  auto fail = [&](DWORD error) {
    record->nErrCode = static_cast<WORD>(error);
    SetLastError(error);
    return HFILE_ERROR;
  };
  if (style & OF_DELETE) return DeleteFileA(fileName) ? 1 : fail(GetLastError());
  if (style & OF_EXIST) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return fail(ErrorFromErrno(errno, path));
    if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
    return 1;
  }
  // OF_READ is zero in the Windows headers and cannot be tested for, so reading is what remains
  // when neither other bit is set.
  const DWORD access = (style & OF_READWRITE) ? (GENERIC_READ | GENERIC_WRITE) : (style & OF_WRITE) ? GENERIC_WRITE : GENERIC_READ;
  HANDLE handle = CreateFileA(fileName, access, 0, nullptr, (style & OF_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return fail(GetLastError());
  const auto value = reinterpret_cast<uintptr_t>(handle);
  // HFILE is a 32-bit signed integer. A handle value beyond its range could not be handed back
  // intact, so the file is closed again instead of being left open with no owner.
  if (value > static_cast<uintptr_t>(INT32_MAX)) {
    CloseHandle(handle);
    return fail(ERROR_TOO_MANY_OPEN_FILES);
  }
  return static_cast<HFILE>(value);
}

UINT SetErrorMode(UINT mode) { return gErrorMode.exchange(mode); }
