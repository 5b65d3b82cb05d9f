/*
 * Reads the Linux mount table and sorts its entries into the drive types Win32 knows.
 * ReadMountTable() parses the file named by MountTablePath(), IsVolume() tells real volumes from
 * kernel and session mounts, and DriveTypeOfMount() judges by file system type first and by the
 * device's sysfs entry last. The path is the only shared state, guarded by TableLock().
 */
#include "win/detail/mount_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

#include "win/base.h"
#include "win/system/files.h"

namespace win::detail {
namespace {

// The table writes blanks and a few other bytes of names as \ooo.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        // With the loop's own step this passes all four bytes: "USB\040DISK" gives "USB DISK". A
        // backslash without three octal digits after it is kept as it is.
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool IsRemovableDevice(const std::string& device) {
  if (device.compare(0, 5, "/dev/") != 0) return false;
  std::string name = device.substr(5);
  // /sys/block knows whole disks; a partition "sdb1" belongs to "sdb".
  for (size_t n = name.size(); n > 0; --n) {
    // Names are tried from longest to shortest: "sdb1" has no entry, "sdb" does, and the first
    // readable value decides.
    std::ifstream removable("/sys/block/" + name.substr(0, n) + "/removable");
    int value = 0;
    if (removable >> value) return value == 1;
  }
  return false;
}

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::string& TablePath() {
  static std::string path;
  return path;
}

}  // namespace

std::string MountTablePath() {
  std::lock_guard<std::mutex> lock(TableLock());
  // Returns a copy, so the file is read without the lock. An empty path selects the system's
  // table.
  return TablePath().empty() ? "/proc/self/mounts" : TablePath();
}

void SetMountTablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(TableLock());
  TablePath() = path;
}

std::vector<MountEntry> ReadMountTable() {
  std::vector<MountEntry> mounts;
  std::ifstream in(MountTablePath());
  std::string line;
  while (std::getline(in, line)) {
    char device[4096], point[4096], type[256];
    // Each width leaves room for the closing zero. Lines with fewer than three fields are skipped,
    // and later fields are ignored.
    if (std::sscanf(line.c_str(), "%4095s %4095s %255s", device, point, type) != 3) continue;
    // Unescaping has to follow the split, or a blank in a name would end the field early.
    std::string where = Unescape(point);
    while (where.size() > 1 && where.back() == '/') where.pop_back();
    mounts.push_back({Unescape(device), where, type});
  }
  return mounts;
}

bool IsVolume(const MountEntry& mount) {
  static const char* const kPseudo[] = {
      "proc",  "sysfs",    "devtmpfs",   "devpts",   "tmpfs",     "cgroup",  "cgroup2", "securityfs", "pstore",
      "debugfs", "tracefs", "mqueue",   "hugetlbfs", "configfs", "fusectl", "bpf",     "autofs",     "binfmt_misc",
      "efivarfs", "ramfs",  "rpc_pipefs", "nsfs",     "fuse.gvfsd-fuse", "fuse.portal", "squashfs"};
  for (const char* type : kPseudo) {
    if (mount.type == type) return false;
  }
  for (const char* prefix : {"/proc", "/sys", "/dev", "/run/user"}) {
    const size_t n = std::strlen(prefix);
    // The prefix must end at a path boundary: "/dev/shm" is left out, "/devices" is not.
    if (mount.point.compare(0, n, prefix) == 0 && (mount.point.size() == n || mount.point[n] == '/')) return false;
  }
  return true;
}

unsigned DriveTypeOfMount(const MountEntry& mount) {
  const std::string& t = mount.type;
  // Optical drives report themselves as removable in sysfs, so this test must come before the
  // device test.
  if (t == "iso9660" || t == "udf") return DRIVE_CDROM;
  if (t.compare(0, 3, "nfs") == 0 || t == "cifs" || t.compare(0, 3, "smb") == 0 || t == "fuse.sshfs" || t == "afs") {
    return DRIVE_REMOTE;
  }
  if (t == "tmpfs" || t == "ramfs") return DRIVE_RAMDISK;
  if (IsRemovableDevice(mount.device)) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

}  // namespace win::detail
