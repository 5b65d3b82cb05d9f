/*
 * Walks folder trees through open directory descriptors instead of paths. Each WalkedFolder owns
 * one descriptor, and checks, deletions and steps into subfolders are made relative to it, so a
 * parent folder renamed during the walk does not redirect later steps. A failed open yields an
 * object holding -1, which the methods test for before they use it.
 */
#include "win/detail/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "win/codepage.h"

namespace win::detail {

WalkedFolder WalkedFolder::Open(const std::string& ansiPath) {
  return WalkedFolder(open(Utf8FromAnsi(ansiPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Leaves -1 in the source, so that the descriptor has one owner and is closed once.
WalkedFolder::WalkedFolder(WalkedFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WalkedFolder& WalkedFolder::operator=(WalkedFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

WalkedFolder::~WalkedFolder() {
  if (fd_ >= 0) close(fd_);
}

WalkedFolder WalkedFolder::Sub(const std::string& name) const {
  if (fd_ < 0) return WalkedFolder(-1);
  return WalkedFolder(openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Unlike Sub, fails when the name itself is a symbolic link, so the walk cannot leave the tree
// through one.
WalkedFolder WalkedFolder::SubNoLink(const std::string& name) const {
  if (fd_ < 0) return WalkedFolder(-1);
  return WalkedFolder(openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::vector<FolderEntry> WalkedFolder::Entries() const {
  std::vector<FolderEntry> entries;
  // fdopendir takes over the descriptor it gets and closedir closes it; the duplicate keeps fd_
  // open.
  const int copy = fd_ >= 0 ? dup(fd_) : -1;
  if (copy < 0) return entries;
  DIR* dir = fdopendir(copy);
  if (!dir) {
    close(copy);
    return entries;
  }
  // A duplicate shares its read position with fd_, so without this a second call would start where
  // the first one ended.
  rewinddir(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({name, AnsiFromUtf8(name)});
  }
  closedir(dir);
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(c)));
    return text;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const FolderEntry& a, const FolderEntry& b) { return upper(a.ansi) < upper(b.ansi); });
  return entries;
}

bool WalkedFolder::IsFolder(const std::string& name) const {
  struct stat st {};
  return fd_ >= 0 && fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

bool WalkedFolder::IsPlainFolder(const std::string& name) const {
  // IsFolder comes before faccessat, so fd_ is known to be open and a link has been ruled out.
  // AT_EACCESS checks the rights of the effective user.
  return !name.empty() && name[0] != '.' && IsFolder(name) && faccessat(fd_, name.c_str(), W_OK, AT_EACCESS) == 0;
}

int WalkedFolder::DeleteFile(const std::string& name) const {
  if (fd_ < 0) return EBADF;
  return unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno;
}

bool WalkedFolder::RemoveFolder(const std::string& name) const {
  return fd_ >= 0 && unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
}

bool WalkedFolder::IsFileSystemRoot() const {
  if (fd_ < 0) return true;
  WalkedFolder parent(openat(fd_, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat self {}, above {};
  if (!parent.IsOpen() || fstat(fd_, &self) != 0 || fstat(parent.fd_, &above) != 0) return true;
  // A parent on another device means a mount point; a parent with the same inode means "/", whose
  // ".." is itself. If either cannot be examined, the answer above is true as well.
  return self.st_dev != above.st_dev || self.st_ino == above.st_ino;
}

}  // namespace win::detail
