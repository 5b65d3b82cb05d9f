/*
 * Runs the program on an X server of its own and lets a test drive it with xdotool and look at it
 * through Xlib. StartDisplay comes first, since it finds the display name that Launch, the window
 * queries and the input calls all use. Waiting goes through WaitFor, which wakes on display
 * changes and on the end of the program. Queries such as Windows and Grab open a short connection
 * of their own each time. The session's folder holds the error output, the screenshots and the
 * program's user data until the destructor removes it.
 */
#include "DesktopSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "zyl_testing/event_wait.h"
#include "zyl_testing/program_run.h"

// Last: its macros would rename names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>


namespace desktop {

namespace {

namespace fs = std::filesystem;

using zyl_testing::SpawnProgram;

// Gives the exit code, 128 for a child ended by a signal, or -1 when there is nothing to collect,
// as when it still runs and `wait` is false. A child that calls exit(3) gives 3.
int Reap(pid_t pid, bool wait) {
  int raw = 0;
  if (waitpid(pid, &raw, wait ? 0 : WNOHANG) != pid) return -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
}

// The test for pid <= 0 matters: kill would take 0 or -1 as a whole group of processes. A child
// that has already ended is only collected. Otherwise it is asked to end, and killed if
// WaitForExit reports a negative result; the last Reap blocks so that no zombie stays.
void Stop(pid_t pid) {
  if (pid <= 0 || Reap(pid, false) >= 0) return;
  kill(pid, SIGTERM);
  if (zyl_testing::WaitForExit(pid) < 0) {
    kill(pid, SIGKILL);
    Reap(pid, true);
  }
}

// The exit status is dropped: a command that fails silently and one that prints nothing both give
// an empty string. Line ends are cut from the end only, so a single number or id can be used as it
// is.
std::string Run(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The desktop libraries keep allocations until exit; under the address sanitizer the
// program's exit status must not count them as leaks.
std::string LeakOptions() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0";
}

// A window may go between the listing and the question about it: no error ends the test.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

}  // namespace

// `command -v` asks the shell to find each tool without running it; one missing tool is enough for
// false.
bool HaveTools() {
  for (const char* tool : {"Xvfb", "xdotool", "import"})
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) return false;
  return true;
}

// The right and bottom edges are not counted, and the area is cut to the picture: columns -5 to 10
// count as 0 to 9. Grab leaves the top byte of each pixel zero, so `colour` must be 0xRRGGBB to
// match.
int Picture::Count(int left, int top, int right, int bottom, uint32_t colour) const {
  int count = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width); ++x) count += At(x, y) == colour;
  return count;
}

// Pictures of different sizes count as different in every pixel of this one, whatever the area
// asked for: a 100 by 50 picture gives 5000.
int Picture::Differences(const Picture& other, int left, int top, int right, int bottom) const {
  if (other.width != width || other.height != height) return width * height;
  int count = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width); ++x) count += At(x, y) != other.At(x, y);
  return count;
}

// mkdtemp writes the final name over the X's in `pattern`. If it fails, folder_ stays empty, and
// the destructor then removes nothing.
Session::Session() {
  std::string pattern = (fs::temp_directory_path() / "desktop-session-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
}

// The order matters: the program ends while its display still exists, then this process drops its
// own connection, and only then does the server go. The folder is last, because the program writes
// into it while it runs.
Session::~Session() {
  Stop(program_);
  changes_.reset();
  Stop(xvfb_);
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// The server picks a free display number itself and writes it to the pipe, so sessions running
// side by side do not collide. False means that no number came or that the display could not be
// watched.
bool Session::StartDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The server never holds the test's output: a test that dies leaves no server that
  // keeps the test runner waiting for the end of that output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  xvfb_ = SpawnProgram({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                &actions);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy of the write end closed, a server that dies early ends the pipe and the loop
  // below stops at once; otherwise it would wait out the full 20 seconds.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Reads byte by byte up to the line end: "99" and a newline make the display ":99". The time
  // limit holds for each byte, not for the whole number.
  while (xvfb_ > 0 && poll(&p, 1, 20000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return false;
  display_ = ":" + number;
  changes_ = zyl_testing::DisplayChanges::Open(display_);
  return changes_ != nullptr;
}

void Session::StopDisplay() {
  changes_.reset();  // its connection goes first: the server's end would end this process
  Stop(xvfb_);
  // Stop ignores -1, so the destructor will not signal a process number that may by then belong to
  // another process.
  xvfb_ = -1;
}

// Either source may be absent, before StartDisplay or before Launch, and is then left out.
bool Session::WaitFor(const std::function<bool()>& condition) const {
  std::vector<zyl_testing::WakeSource> sources;
  if (changes_) sources.push_back(changes_->Source());
  if (programEnd_) sources.push_back(programEnd_->Source());
  return zyl_testing::WaitUntil(condition, sources);
}

bool Session::Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& changes) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string errors = folder_ + "/stderr.txt";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Emptied at each launch, so ErrorOutput shows the latest run only.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> environment{"DISPLAY=" + display_, "ZYL_DISPLAY=", "ZYL_USER_DATA=" + folder_,
                                       LeakOptions(), "LC_ALL=C.UTF-8"};
  environment.insert(environment.end(), changes.begin(), changes.end());
  std::vector<std::string> argv{PROGRAM_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  program_ = SpawnProgram(argv, environment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  programEnd_ = std::make_unique<zyl_testing::ProcessEnd>(program_);
  // Clears the result of an earlier run, which Ended would otherwise return for the new one.
  status_ = -1;
  return program_ > 0;
}

// A child can be collected only once, so the status is kept and later calls return it. Setting
// program_ to -1 stops the destructor from signalling a number no longer in use. The result is -1
// while the program runs.
int Session::Ended() {
  if (status_ >= 0 || program_ <= 0) return status_;
  status_ = Reap(program_, false);
  if (status_ >= 0) program_ = -1;
  return status_;
}

// When the wait gives up, the result is false and `status` is -1.
bool Session::WaitForEnd(int& status) {
  const bool ended = WaitFor([&] { return Ended() >= 0; });
  status = status_;
  return ended;
}

std::string Session::ErrorOutput() const {
  std::ifstream in(folder_ + "/stderr.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks only at direct children of the root window. The session starts no window manager that
// would put frames round them, so the program's top windows are found there and their positions
// are screen positions.
std::vector<ShownWindow> Session::Windows() const {
  std::vector<ShownWindow> shown;
  ::Display* x = XOpenDisplay(display_.c_str());
  if (x == nullptr) return shown;
  // Xlib's default handler ends the process on an error. The handler is set for the whole process
  // and stays after this call.
  XSetErrorHandler(IgnoreError);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(x, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
      ShownWindow w{children[i], "", attributes.x, attributes.y, attributes.width, attributes.height};
      char* name = nullptr;
      if (XFetchName(x, children[i], &name) != 0 && name != nullptr) {
        w.name = name;
        XFree(name);
      }
      if (w.width > 1 && w.height > 1) shown.push_back(w);
    }
    if (children != nullptr) XFree(children);
  }
  XCloseDisplay(x);
  return shown;
}

// The loop does not stop at the first match: XQueryTree lists windows from bottom to top, so the
// topmost match wins. If none appears in time, the id is 0.
ShownWindow Session::WaitForWindow(const std::string& part) const {
  ShownWindow found;
  WaitFor([&] {
    for (const ShownWindow& w : Windows())
      if (w.name.find(part) != std::string::npos) found = w;
    return found.id != 0;
  });
  return found;
}

// Looks once and does not wait, which also suits checks that a window has gone.
bool Session::HasWindow(const std::string& part) const {
  for (const ShownWindow& w : Windows())
    if (w.name.find(part) != std::string::npos) return true;
  return false;
}

// Pixels are stored row by row, so on a screen 1280 wide the one at column 10, row 2 has index
// 2570. The mask drops the bits above the 24 of colour, which Count and Differences rely on.
Picture Session::Grab() const {
  Picture picture;
  ::Display* x = XOpenDisplay(display_.c_str());
  if (x == nullptr) return picture;
  const int width = DisplayWidth(x, DefaultScreen(x)), height = DisplayHeight(x, DefaultScreen(x));
  if (XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, width, height, AllPlanes, ZPixmap)) {
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column)
        picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return picture;
}

// The folder goes with the session, so ZYL_KEEP_PNG can name a directory that keeps a copy. A
// failed copy does not disturb the test.
void Session::SaveScreen(const std::string& name) const {
  const std::string path = folder_ + "/" + name + ".png";
  Run("DISPLAY=" + display_ + " import -window root '" + path + "'");
  if (const char* keep = std::getenv("ZYL_KEEP_PNG"); keep != nullptr && fs::exists(path)) {
    std::error_code ignored;
    fs::copy_file(path, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing, ignored);
  }
}

// The arguments reach a shell as they are, so callers do their own quoting.
std::string Session::Xdotool(const std::string& arguments) const {
  return Run("DISPLAY=" + display_ + " xdotool " + arguments);
}

void Session::MoveTo(int x, int y) const { Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

// Moving and clicking share one xdotool run. A count of 2 sends two presses of the left button 60
// ms apart, close enough for a double click.
void Session::Click(int x, int y, int count) const {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " + std::to_string(count) +
          " --delay 60 1");
}

void Session::Keys(const std::string& keys) const { Xdotool("key --delay 60 " + keys); }

// The text stands between single quotes for the shell, so it must not contain one itself.
void Session::Type(const std::string& text) const { Xdotool("type --delay 60 '" + text + "'"); }

void Session::DestroyWindow(unsigned long id) const {
  ::Display* x = XOpenDisplay(display_.c_str());
  if (x == nullptr) return;
  XDestroyWindow(x, id);
  // Returns once the server has handled the request, so the window is gone when this method ends.
  XSync(x, False);
  XCloseDisplay(x);
}

}  // namespace desktop
