#include "file_sweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "inf_paths.h"
#include "wildcard.h"
#include "win/codepage.h"

namespace sweepor {
namespace {

// Deeper trees are left as they are, so that the walk's descriptors stay bounded.
constexpr int kMaxDepth = 64;

class Folder {
 public:
  explicit Folder(int fd) : fd_(fd) {}
  ~Folder() {
    if (fd_ >= 0) close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Opens a folder entry of `parent`; a symbolic link is refused (O_NOFOLLOW).
int openSubFolder(int parent, const std::string& name) {
  return openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct Entry {
  std::string name;  // as the file system has it (UTF-8)
  std::string ansi;  // as patterns see it (1252)
};

// The folder's entries without "." and "..", in the case-insensitive order the
// system's folder listings use.
std::vector<Entry> listEntries(int folder) {
  std::vector<Entry> entries;
  const int copy = dup(folder);
  if (copy < 0) return entries;
  DIR* dir = fdopendir(copy);
  if (!dir) {
    close(copy);
    return entries;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({name, win::AnsiFromUtf8(name)});
  }
  closedir(dir);
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(win::AnsiToUpper(static_cast<unsigned char>(c)));
    return text;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const Entry& a, const Entry& b) { return upper(a.ansi) < upper(b.ansi); });
  return entries;
}

bool isFolderEntry(int folder, const std::string& name) {
  struct stat st {};
  return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// A folder whose only attribute would be "directory": writable, not hidden.
bool isPlainFolder(int folder, const std::string& name) {
  return name[0] != '.' && isFolderEntry(folder, name) && faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
}

void sweepOpenFolder(int folder, const std::string& pattern, int depth);

// Sweeps the sub-folder `name` of `parent`, then removes it if that emptied it.
void sweepSubFolder(int parent, const std::string& name, const std::string& pattern, int depth) {
  {
    Folder sub(openSubFolder(parent, name));
    if (!sub.isOpen()) return;
    sweepOpenFolder(sub.fd(), pattern, depth);
  }
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

void sweepOpenFolder(int folder, const std::string& pattern, int depth) {
  const std::vector<Entry> entries = listEntries(folder);
  for (const Entry& entry : entries) {
    if (isFolderEntry(folder, entry.name) || !matchesPattern(entry.ansi, pattern)) continue;
    // A link is unlinked itself, never followed.
    if (unlinkat(folder, entry.name.c_str(), 0) != 0 && errno != ENOENT) break;
  }
  if (depth >= kMaxDepth) return;
  for (const Entry& entry : entries) {
    if (!isPlainFolder(folder, entry.name)) continue;
    if (unlinkat(folder, entry.name.c_str(), AT_REMOVEDIR) == 0) continue;
    sweepSubFolder(folder, entry.name, pattern, depth + 1);
  }
}

bool isDriveRoot(int folder) {
  Folder parent(openat(folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat self {}, above {};
  if (!parent.isOpen() || fstat(folder, &self) != 0 || fstat(parent.fd(), &above) != 0) return true;
  return self.st_dev != above.st_dev || self.st_ino == above.st_ino;
}

}  // namespace

bool isFileSystemRoot(const std::string& folder) {
  Folder opened(open(win::Utf8FromAnsi(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return !opened.isOpen() || isDriveRoot(opened.fd());
}

void removeFilesByPattern(const std::string& value, const std::string& programFolder) {
  // The folder as written: none, or a bare drive, names nothing to clean.
  const size_t separator = value.find_last_of("\\/");
  if (separator == std::string::npos || separator < 3) return;
  const std::optional<std::string> path = infPath(value, programFolder, Climbing::refused);
  if (!path) return;
  const std::string folder = folderOf(*path);
  const std::string pattern = nameOf(*path);
  if (folder.size() < 3) return;
  Folder parent(open(win::Utf8FromAnsi(folderOf(folder)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.isOpen()) return;
  const std::string name = win::Utf8FromAnsi(nameOf(folder));
  {
    // The named folder is opened as named, links on its way included.
    Folder top(openat(parent.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.isOpen() || isDriveRoot(top.fd())) return;
    sweepOpenFolder(top.fd(), pattern, 0);
  }
  unlinkat(parent.fd(), name.c_str(), AT_REMOVEDIR);
}

}  // namespace sweepor
