/*
 * Replaces a file so that its name leads to the old content or the new, never a mix. SafeSave
 * passes a locked temporary in the target's folder to a writer callback, syncs it, renames it over
 * the target and syncs the folder. The lock, held for the whole save, marks the temporary as live;
 * each save first clears out those whose lock is free. Errors are errno values, 0 meaning success.
 */
#include "win/detail/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "paths.h"

namespace win::detail {
namespace {

// Temporaries are ".<name>.zylsave-XXXXXX": hidden, and never taken for a document.
constexpr std::string_view kMark = ".zylsave-";

std::atomic<int> gFailAt{0};
std::atomic<int> gFailError{0};

// 0, or the seam's error when this step is the one to fail.
int Step() {
  int at = gFailAt.load();
  if (at <= 0) return 0;
  // The count falls by one per step, and the step that finds 1 fails. After FailNthSaveStep(3,
  // ENOSPC), a save with a single write passes the write and the fsync and fails at the rename;
  // the count is then 0, which turns the seam off.
  if (gFailAt.fetch_sub(1) != 1) return 0;
  return gFailError.load();
}

// The temporary goes into this folder because rename cannot cross file systems. "/a.txt" gives
// "/", and "a.txt" gives ".".
std::string FolderPart(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryName(const char* name) {
  std::string_view n(name);
  std::string_view::size_type at = n.rfind(kMark);
  // The mark must be followed by exactly six characters: ".a.txt.zylsave-Ab12Cd" has it at 6, and
  // 6 + 9 + 6 is the full length, 21.
  return n.size() > 1 && n[0] == '.' && at != std::string_view::npos && n.size() == at + kMark.size() + 6;
}

// Removes the temporaries of saves that are no longer running: their lock is free.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    // O_NONBLOCK keeps a FIFO with a matching name from hanging the open, and O_NOFOLLOW rejects
    // symbolic links.
    const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlinkat(dirFd, entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

// A locked temporary that is still the one named `path` (a cleaner in another
// process may have removed it between mkstemp and flock).
int CreateTemporary(std::string& path, const std::string& target) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    path = FolderPart(target) + "/." + NamePart(target) + std::string(kMark) + "XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    // Errors come back negative, to tell them from a descriptor.
    if (fd < 0) return -errno;
    struct stat opened {}, named {};
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
      return fd;
    close(fd);
  }
  return -EAGAIN;
}

int SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = Step();
  // EINVAL means the file system cannot sync this kind of file, which is not counted as a failure.
  if (!error && fsync(fd) != 0 && errno != EINVAL) error = errno;
  close(fd);
  return error;
}

}  // namespace

int SaveWrite(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  // A short write goes on from where it stopped, and EINTR repeats the same part.
  for (size_t done = 0; done < size;) {
    if (int error = Step()) return error;
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n >= 0) done += static_cast<size_t>(n);
    else if (errno != EINTR) return errno;
  }
  return 0;
}

int SafeSave(const std::string& linuxPath, const SaveWriter& writer, SaveOptions options) {
  if (linuxPath.empty()) return ENOENT;
  const std::string folder = FolderPart(linuxPath);
  RemoveStaleTemporaries(folder);
  std::string temporary;
  const int fd = CreateTemporary(temporary, linuxPath);
  if (fd < 0) return -fd;
  struct stat old {};
  // An explicit mode wins, then the permissions of the file being replaced, then the default for
  // new files. It has to be set because mkostemp creates the file as 0600.
  const mode_t mode = options.mode >= 0                      ? static_cast<mode_t>(options.mode)
                      : stat(linuxPath.c_str(), &old) == 0 ? (old.st_mode & 07777)
                                                           : system::NewFileMode();
  int error = fchmod(fd, mode) != 0 ? errno : 0;
  if (!error) error = writer(fd);
  if (!error) error = Step();
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (!error && fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (!error) error = Step();
  if (!error && rename(temporary.c_str(), linuxPath.c_str()) != 0) error = errno;
  if (error) unlink(temporary.c_str());
  // Closed only now, as its lock tells cleaners the temporary is in use; after
  // fsync a failing close loses nothing.
  close(fd);
  // An error from here arrives after the rename: the new content is already in place, though the
  // rename may not survive a crash.
  if (!error) error = SyncFolder(folder);
  return error;
}

int SafeSave(const std::string& linuxPath, std::string_view content, SaveOptions options) {
  return SafeSave(
      linuxPath, [content](int fd) { return SaveWrite(fd, content.data(), content.size()); }, options);
}

void FailNthSaveStep(int n, int error) {
  // Stored before the count, so a step that sees the count also sees its error.
  gFailError.store(error);
  gFailAt.store(n);
}

}  // namespace win::detail
