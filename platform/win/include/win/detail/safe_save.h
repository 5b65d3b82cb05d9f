// Saving a file whole or not at all, for every layer that writes files.
//
// The bytes go to a temporary file in the target's folder, are flushed to the disk,
// and the temporary is renamed over the target; then the folder is flushed, so the
// new name survives a crash. A failed save leaves the old file as it was and its
// temporary removed. A temporary left by a save that was killed is removed by the
// next save in that folder: each temporary is locked while its save runs, and an
// unlocked one is stale.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace win::detail {

struct SaveOptions {
  // Permissions of the saved file. -1: an existing file keeps its own, a new one
  // gets 0666 less the umask.
  int mode = -1;
};

// Writes the temporary through SaveWrite; returns 0 or an errno.
using SaveWriter = std::function<int(int fd)>;

// Saves through `write`; 0, or the errno of the step that failed.
int SafeSave(const std::string& linuxPath, const SaveWriter& write, SaveOptions options = {});
int SafeSave(const std::string& linuxPath, std::string_view content, SaveOptions options = {});
// Writes all `size` bytes to the temporary `fd`; 0 or an errno.
int SaveWrite(int fd, const void* data, size_t size);

// Test seam: the `n`th step that changes the disk from now on (1 is the next: each
// write, the flush of the file, the rename, the flush of the folder) fails with
// `error`. 0 turns it off.
void FailNthSaveStep(int n, int error);

}  // namespace win::detail
