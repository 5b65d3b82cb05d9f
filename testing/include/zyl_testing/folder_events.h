// Waits for something another process does in a folder (a file made, written,
// renamed into it): the condition is checked again at each change the kernel reports
// (inotify), never after a fixed time. The limit only catches a process that never
// does it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "zyl_testing/event_wait.h"

namespace zyl::testing {

inline bool WaitForFolderChange(const std::string& folder, const std::function<bool()>& done,
                                std::chrono::milliseconds limit = std::chrono::minutes(2)) {
  const zyl_testing::FolderChanges changes(folder);
  return zyl_testing::WaitUntil(done, {changes.Source()}, limit);
}

}  // namespace zyl::testing
