#include "file_sweep.h"

#include <cerrno>
#include <vector>

#include "inf_paths.h"
#include "wildcard.h"
#include "win/codepage.h"
#include "win/detail/folder_walk.h"

namespace sweepor {
namespace {

using win::detail::FolderEntry;
using win::detail::WalkedFolder;

// Deeper trees are left as they are, so that the walk's descriptors stay bounded.
constexpr int kMaxDepth = 64;

void sweepOpenFolder(const WalkedFolder& folder, const std::string& pattern, int depth);

// Sweeps the sub-folder `name` of `parent`, then removes it if that emptied it.
void sweepSubFolder(const WalkedFolder& parent, const std::string& name, const std::string& pattern, int depth) {
  {
    const WalkedFolder sub = parent.SubNoLink(name);
    if (!sub.IsOpen()) return;
    sweepOpenFolder(sub, pattern, depth);
  }
  parent.RemoveFolder(name);
}

void sweepOpenFolder(const WalkedFolder& folder, const std::string& pattern, int depth) {
  const std::vector<FolderEntry> entries = folder.Entries();
  for (const FolderEntry& entry : entries) {
    if (folder.IsFolder(entry.name) || !matchesPattern(entry.ansi, pattern)) continue;
    // A link is deleted itself, never followed.
    const int error = folder.DeleteFile(entry.name);
    if (error != 0 && error != ENOENT) break;
  }
  if (depth >= kMaxDepth) return;
  for (const FolderEntry& entry : entries) {
    if (!folder.IsPlainFolder(entry.name)) continue;
    if (folder.RemoveFolder(entry.name)) continue;
    sweepSubFolder(folder, entry.name, pattern, depth + 1);
  }
}

}  // namespace

bool isFileSystemRoot(const std::string& folder) { return WalkedFolder::Open(folder).IsFileSystemRoot(); }

void removeFilesByPattern(const std::string& value, const std::string& programFolder) {
  // The folder as written: none, or a bare drive, names nothing to clean.
  const size_t separator = value.find_last_of("\\/");
  if (separator == std::string::npos || separator < 3) return;
  const std::optional<std::string> path = infPath(value, programFolder, Climbing::refused);
  if (!path) return;
  const std::string folder = folderOf(*path);
  const std::string pattern = nameOf(*path);
  if (folder.size() < 3) return;
  const WalkedFolder parent = WalkedFolder::Open(folderOf(folder));
  if (!parent.IsOpen()) return;
  const std::string name = win::Utf8FromAnsi(nameOf(folder));
  {
    // The named folder is opened as named, links on its way included.
    const WalkedFolder top = parent.Sub(name);
    if (!top.IsOpen() || top.IsFileSystemRoot()) return;
    sweepOpenFolder(top, pattern, 0);
  }
  parent.RemoveFolder(name);
}

}  // namespace sweepor
