// Walking and cleaning a folder tree without ever following a symbolic link below
// its top: each folder is an open descriptor, entries are named relative to it, and
// a link inside it is a file to it (deleting one deletes the link, never its
// target). Names are as the file system has them (UTF-8) with their 1252 form.
#pragma once

#include <string>
#include <vector>

namespace win::detail {

struct FolderEntry {
  std::string name;  // as the file system has it (UTF-8)
  std::string ansi;  // as Windows-shaped callers see it (1252)
};

class WalkedFolder {
 public:
  // The folder `ansiPath` names, links on its way included; closed when missing.
  static WalkedFolder Open(const std::string& ansiPath);
  WalkedFolder(WalkedFolder&& other) noexcept;
  WalkedFolder& operator=(WalkedFolder&& other) noexcept;
  WalkedFolder(const WalkedFolder&) = delete;
  WalkedFolder& operator=(const WalkedFolder&) = delete;
  ~WalkedFolder();

  bool IsOpen() const { return fd_ >= 0; }
  // The sub-folder `name`, opened as named (`Sub`) or refused when it is a link
  // (`SubNoLink`); closed when it cannot be opened.
  WalkedFolder Sub(const std::string& name) const;
  WalkedFolder SubNoLink(const std::string& name) const;
  // The entries without "." and "..", in the case-insensitive 1252 order of the
  // system's folder listings. Empty for a closed folder.
  std::vector<FolderEntry> Entries() const;
  // Whether `name` is a folder itself (a link to one is not).
  bool IsFolder(const std::string& name) const;
  // A folder whose only attribute would be "directory": writable, name without a
  // leading dot.
  bool IsPlainFolder(const std::string& name) const;
  // Deletes a file or link (0 or errno), or an empty sub-folder (true when done).
  int DeleteFile(const std::string& name) const;
  bool RemoveFolder(const std::string& name) const;
  // The root of a mounted file system: its parent is on another device or is the
  // folder itself. A closed folder, or one whose parent cannot be opened, counts.
  bool IsFileSystemRoot() const;

 private:
  explicit WalkedFolder(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace win::detail
