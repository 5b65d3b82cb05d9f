// The places of the namespace: the Desktop, Computer and its volumes, folders.
#include <algorithm>

#include "shell_internal.h"
#include "win/codepage.h"
#include "win/detail/folder_walk.h"
#include "win/detail/user_folders.h"
#include "win/system/drive_roots.h"
#include "win/system/files.h"

namespace win::shell {
namespace {

using win::detail::WalkedFolder;

std::string AnsiFolder(const std::string& utf8) { return AnsiFromUtf8(utf8); }

std::string LastName(const std::string& path) {
  if (path == "/") return "/";
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A lone "/" survives: "/a//" becomes "/a" and "//" becomes "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsVolumeRoot(const std::string& root) {
  const std::vector<std::string> roots = LogicalDriveRoots();
  return std::find(roots.begin(), roots.end(), root) != roots.end();
}

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

}  // namespace

std::string DesktopPath() { return AnsiFolder(win::detail::XdgUserFolder("DESKTOP", "Desktop")); }

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Takes one level down and fills out with its place. out is cleared before base is read, so the
// two must be different objects; after a false return its content is partial.
bool Step(const Target& base, const Item& item, Target& out) {
  out = Target{};
  out.name = item.name;
  if (item.name.empty()) return false;
  switch (base.where) {
    case Target::Where::Desktop:
      if (item.kind == ItemKind::Computer) {
        out.where = Target::Where::Computer;
        return true;
      }
      out.where = Target::Where::Path;
      if (item.kind == ItemKind::Place) {
        // From the Desktop a Place carries a whole path, which is how home, pictures and the
        // special folders are reached without walking down to them.
        if (item.name[0] != '/') return false;
        out.path = WithoutTrailingSlash(item.name);
        return true;
      }
      if (item.name.find('/') != std::string::npos) return false;
      out.path = Join(DesktopPath(), item.name);
      return true;
    case Target::Where::Computer:
      // The name must still be among the current drive roots, so a stored list to a volume stops
      // resolving once that volume is gone.
      if (item.kind != ItemKind::Place || item.name.back() != '/' || !IsVolumeRoot(item.name)) return false;
      out.where = Target::Where::Path;
      out.volume = item.name;
      // For a root "/mnt/disk/" volume keeps the slash and path becomes "/mnt/disk".
      out.path = WithoutTrailingSlash(item.name);
      return true;
    case Target::Where::Path:
      // One level may only lead to a direct child, so names that hold a slash or mean this or the
      // parent folder are refused.
      if (item.kind != ItemKind::Entry || item.name.find('/') != std::string::npos || item.name == "." ||
          item.name == "..") {
        return false;
      }
      out.where = Target::Where::Path;
      out.path = Join(base.path, item.name);
      return true;
  }
  return false;
}

// Repeats Step with each result as the next base. A null or empty list gives base itself; on
// failure out holds the last level that resolved.
bool Resolve(const Target& base, LPCITEMIDLIST list, Target& out) {
  out = base;
  for (LPCITEMIDLIST at = list; at && at->mkid.cb; at = NextLevel(at)) {
    Item item;
    Target next;
    if (!ReadItem(at, item) || !Step(out, item, next)) return false;
    out = next;
  }
  return true;
}

bool IsFolder(const Target& target) {
  return target.where != Target::Where::Path || WalkedFolder::Open(target.path).IsOpen();
}

ULONG AttributesOf(const Target& target) {
  if (target.where != Target::Where::Path) return SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
  ULONG attributes = SFGAO_FILESYSTEM;
  if (!target.volume.empty()) {
    const UINT type = GetDriveTypeA(target.volume.c_str());
    if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) attributes |= SFGAO_REMOVABLE;
  }
  const WalkedFolder folder = WalkedFolder::Open(target.path);
  if (!folder.IsOpen()) return attributes;
  attributes |= SFGAO_FOLDER;
  // One sub-folder settles the answer, so the scan ends there; a folder of files alone is read to
  // its end.
  for (const auto& entry : folder.Entries()) {
    if (folder.IsFolder(entry.name)) return attributes | SFGAO_HASSUBFOLDER;
  }
  return attributes;
}

std::string DisplayName(const Target& target, DWORD flags) {
  const bool parsing = flags & SHGDN_FORPARSING;
  switch (target.where) {
    case Target::Where::Desktop:
      return parsing ? DesktopPath() : "Desktop";
    case Target::Where::Computer:
      // Computer has no path, and SHGetPathFromIDListA turns this empty text into FALSE.
      return parsing ? "" : "Computer";
    case Target::Where::Path:
      if (parsing && (flags & SHGDN_INFOLDER)) return target.name;
      // A volume parses to its root with the slash, "/mnt/disk/", while its display name below is
      // "disk".
      if (parsing) return target.volume.empty() ? target.path : target.volume;
      return LastName(target.path);
  }
  return "";
}

std::vector<Item> Children(const Target& folder, DWORD flags) {
  std::vector<Item> items;
  const bool folders = flags & SHCONTF_FOLDERS, files = flags & SHCONTF_NONFOLDERS;
  const bool hidden = flags & SHCONTF_INCLUDEHIDDEN;
  if (folder.where == Target::Where::Computer) {
    if (folders) {
      for (const std::string& root : LogicalDriveRoots()) items.push_back({ItemKind::Place, root});
    }
    return items;
  }
  std::string path = folder.path;
  if (folder.where == Target::Where::Desktop) {
    path = DesktopPath();
    if (folders) {
      items.push_back({ItemKind::Computer, "Computer"});
      items.push_back({ItemKind::Place, AnsiFolder(win::detail::HomeFolder())});
      items.push_back({ItemKind::Place, AnsiFolder(win::detail::XdgUserFolder("PICTURES", "Pictures"))});
    }
  }
  const WalkedFolder walked = WalkedFolder::Open(path);
  for (const auto& entry : walked.Entries()) {
    // Only walked entries pass this filter; the places added above are listed whatever the flags
    // say about hidden items.
    if (!hidden && IsHidden(entry.ansi)) continue;
    // Sub is asked with the entry's own name, while the item stores its 1252 form, the encoding of
    // Target paths.
    const bool isFolder = walked.Sub(entry.name).IsOpen();
    if (isFolder ? folders : files) items.push_back({ItemKind::Entry, entry.ansi});
  }
  return items;
}

}  // namespace win::shell
