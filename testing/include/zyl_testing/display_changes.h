// What an X server shows, as a source of wake-ups for a wait: a top-level window
// made, mapped, unmapped, moved, sized, renamed or drawn on, and the clipboard taken
// by another owner. Its own connection to the server; no X types in this header.
#pragma once

#include <memory>
#include <string>

#include "zyl_testing/event_wait.h"

namespace zyl_testing {

class DisplayChanges {
 public:
  // Null when the server cannot be reached.
  static std::unique_ptr<DisplayChanges> Open(const std::string& display);
  ~DisplayChanges();
  DisplayChanges(const DisplayChanges&) = delete;
  DisplayChanges& operator=(const DisplayChanges&) = delete;

  WakeSource Source();

 private:
  struct Connection;
  explicit DisplayChanges(std::unique_ptr<Connection> connection);
  bool Drain();
  bool Pending();

  std::unique_ptr<Connection> connection_;
};

}  // namespace zyl_testing
