// The program on a desktop of its own, worked as a user works it: an Xvfb server
// without a window manager, the program started on it, the pointer and the keys
// driven through the server's test extension (xdotool), and the screen read back.
// Every wait is for a condition, woken by the server's news and the program's end,
// with a generous limit that only catches a hang.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zyl_testing/display_changes.h"

namespace desktop {

bool HaveTools();

// A top-level window as the server stacks it.
struct ShownWindow {
  unsigned long id = 0;
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

// The screen's pixels as 0x00RRGGBB, rows top-down.
struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Pixels of `colour` in the rectangle, and pixels that differ from `other` there.
  int Count(int left, int top, int right, int bottom, uint32_t colour) const;
  int Differences(const Picture& other, int left, int top, int right, int bottom) const;
};

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts Xvfb; false when it does not start.
  bool StartDisplay();
  // Ends Xvfb under the program, as a desktop that goes away.
  void StopDisplay();
  const std::string& Display() const { return display_; }
  const std::string& Folder() const { return folder_; }

  // True when `condition` holds within the limit: checked again at each change of
  // the screen (windows, names, pixels) and when the program ends.
  bool WaitFor(const std::function<bool()>& condition) const;

  // Starts the program with `arguments` and the environment changed by `changes`
  // ("NAME=value" sets, "NAME=" removes); its standard error goes to a file.
  bool Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& changes = {});
  // The exit status once the program ended, -1 while it runs.
  int Ended();
  bool WaitForEnd(int& status);
  std::string ErrorOutput() const;

  // Viewable top-level windows, bottom-most first.
  std::vector<ShownWindow> Windows() const;
  // The top-most viewable window whose name holds `part`; id 0 when none within the limit.
  ShownWindow WaitForWindow(const std::string& part) const;
  bool HasWindow(const std::string& part) const;
  Picture Grab() const;
  // Writes the screen as a PNG into the session's folder (and into $ZYL_KEEP_PNG).
  void SaveScreen(const std::string& name) const;

  void Click(int x, int y, int count = 1) const;
  void MoveTo(int x, int y) const;
  // xdotool's key names ("ctrl+n", "Escape"), one after the other.
  void Keys(const std::string& keys) const;
  void Type(const std::string& text) const;
  // Runs an X client's request: another client destroying the window.
  void DestroyWindow(unsigned long id) const;

 private:
  std::string Xdotool(const std::string& arguments) const;

  std::string folder_;
  std::string display_;
  std::unique_ptr<zyl_testing::DisplayChanges> changes_;
  pid_t xvfb_ = -1;
  pid_t program_ = -1;
  std::unique_ptr<zyl_testing::ProcessEnd> programEnd_;
  int status_ = -1;
};

}  // namespace desktop
