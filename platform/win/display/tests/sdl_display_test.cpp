// The real display under Xvfb: the probe program's window shows as an X window,
// takes clicks and typing from xdotool, trades clipboard text with xclip, closes
// on the desktop's close request, and shows the same pixels as the headless
// display; the process's clipboard trades RTF and text with xclip through the X11
// selection bridge. Each test waits for its condition, woken by the server's news, the
// report folder's changes and the probe's end, with a generous limit; it is skipped
// when Xvfb or one of the tools is not there.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../x11_clipboard.h"
#include "ClipboardFormats.h"
#include "win/clipboard.h"
#include "win/image_codecs.h"
#include "win/system/memory.h"
#include "zyl_testing/display_changes.h"
#include "zyl_testing/event_wait.h"
#include "zyl_testing/program_run.h"

// Last: its macros would rename names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>


namespace {

constexpr std::chrono::milliseconds kLimit = std::chrono::seconds(30);

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using zyl_testing::SpawnProgram;

// The desktop libraries keep allocations until exit; under the address sanitizer
// the probe's exit status must not count them as leaks.
std::string LeakOptions() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0";
}

// The exit status once the process ended, or -1 while it runs.
int Ended(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

void Stop(pid_t pid) {
  if (pid <= 0 || Ended(pid) >= 0) return;
  kill(pid, SIGTERM);
  if (zyl_testing::WaitForExit(pid, kLimit) < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

class SdlDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xdotool", "xclip", "xwininfo", "import", "compare"})
      if (!HaveTool(tool)) skipReason = std::string(tool) + " is not installed";
    if (!skipReason.empty()) return;
    // Xvfb picks a free display number itself and writes it to the pipe.
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The server never holds the test's output: a test that dies leaves no server that
    // keeps the test runner waiting for the end of that output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    xvfb = SpawnProgram({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                        {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (xvfb > 0 && poll(&p, 1, 20000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      Stop(xvfb);
      xvfb = -1;
      skipReason = "Xvfb did not start";
      return;
    }
    display = ":" + number;
  }

  static void TearDownTestSuite() {
    Stop(xvfb);
    xvfb = -1;
  }

  void SetUp() override {
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    folder = std::filesystem::temp_directory_path() / ("zyl-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    changes = zyl_testing::DisplayChanges::Open(display);
    ASSERT_NE(changes, nullptr);
    folderChanges = std::make_unique<zyl_testing::FolderChanges>(folder.string());
  }

  // True when `condition` holds within the limit: checked again at each change of the
  // screen or the clipboard, of the report folder, and when the probe ends.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = kLimit) {
    std::vector<zyl_testing::WakeSource> sources{changes->Source(), folderChanges->Source()};
    if (probeEnd) sources.push_back(probeEnd->Source());
    return zyl_testing::WaitUntil(condition, sources, limit);
  }

  void TearDown() override {
    Stop(probe);
    changes.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // A command's output on the test display, or "" when it failed.
  static std::string Run(const std::string& command) {
    // UTF-8 text, whatever the locale the tests run in.
    FILE* pipe = popen(("export LC_ALL=C.UTF-8 DISPLAY=" + display + "; " + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return "";
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (pclose(pipe) != 0) return "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  void StartProbe(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{PROBE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    probe = SpawnProgram(argv, {"DISPLAY=" + display, "ZYL_DISPLAY=sdl", "ZYL_USER_DATA=" + folder.string(),
                                LeakOptions(), "LC_ALL=C.UTF-8"});
    ASSERT_GT(probe, 0);
    probeEnd = std::make_unique<zyl_testing::ProcessEnd>(probe);
  }

  // The X window of the probe's frame, once it is mapped.
  std::string ProbeWindow() {
    std::string id;
    WaitFor([&] {
      id = Run("xdotool search --onlyvisible --name 'Finestra di prova'");
      return !id.empty() && id.find('\n') == std::string::npos;
    });
    return id;
  }

  // Clicks the probe's edit control (`below` lower for a menu bar) and waits until it
  // has the focus (the probe reports it), so that typing goes there.
  void ClickTheEdit(const std::string& id, const std::string& report, int below = 0) {
    Run("xdotool windowfocus --sync " + id);
    Run("xdotool mousemove --window " + id + " 60 " + std::to_string(45 + below) + " click 1");
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(report); })) << "the click did not focus the edit";
  }

  // Asks the X window to close, as a desktop's close button does.
  void RequestClose(const std::string& id) {
    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(id);
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
  }

  static inline std::string skipReason;
  static inline std::string display;
  static inline pid_t xvfb = -1;
  std::filesystem::path folder;
  std::unique_ptr<zyl_testing::DisplayChanges> changes;
  std::unique_ptr<zyl_testing::FolderChanges> folderChanges;
  pid_t probe = -1;
  std::unique_ptr<zyl_testing::ProcessEnd> probeEnd;
};

// Catches a window that never reaches the desktop, input that does not reach its
// control (a click to focus, typing with an accented letter), and a desktop close
// request the program does not hear.
TEST_F(SdlDisplayTest, AWindowShowsTakesInputAndClosesFromTheDesktop) {
  const std::string report = (folder / "edit.txt").string();
  StartProbe({"--report", report});
  const std::string id = ProbeWindow();
  ASSERT_FALSE(id.empty()) << "no X window appeared";
  EXPECT_NE(Run("xwininfo -id " + id).find("IsViewable"), std::string::npos);
  EXPECT_NE(Run("xwininfo -id " + id).find("Width: 320"), std::string::npos);

  ClickTheEdit(id, report);
  Run("xdotool type --delay 30 'Caff'");
  // "è" has no key on Xvfb's layout: xdotool lends it a key for a moment, and the
  // press now and then reaches the client after the key was taken back. So it is
  // pressed again until the edit shows it; a program that drops text input fails.
  bool accented = false;
  for (int attempt = 0; attempt < 5 && !accented; ++attempt) {
    Run("xdotool key egrave");
    accented = WaitFor([&] { return ReadFile(report) == "Caffè"; }, std::chrono::seconds(10));
  }
  EXPECT_TRUE(accented) << "the edit holds: " << ReadFile(report);
  Run("xdotool type --delay 30 ' 5'");
  EXPECT_TRUE(WaitFor([&] { return ReadFile(report) == "Caffè 5"; })) << "the edit holds: " << ReadFile(report);

  RequestClose(id);
  int status = -1;
  EXPECT_TRUE(WaitFor([&] { return (status = Ended(probe)) >= 0; })) << "the program did not end";
  EXPECT_EQ(status, 0);
  probe = -1;
}

// Catches AltGr taken for Alt on an Italian keyboard: AltGr+E must type "€" and leave
// the menu bar alone, so that the letters after it ("i" for Inserisci, "t" for
// Titolo) are typed too; and the euro sign lost between the desktop's UTF-8 and the
// edit's Windows-1252.
TEST_F(SdlDisplayTest, AltGrOfAnItalianKeyboardTypesAndNeverOpensTheMenu) {
  ASSERT_NE(Run("setxkbmap -layout it && echo set"), "") << "setxkbmap cannot set the Italian layout";
  struct UsLayoutAfter {
    ~UsLayoutAfter() { Run("setxkbmap -layout us"); }
  } restore;
  const std::string report = (folder / "edit.txt").string();
  StartProbe({"--report", report, "--menu", "--still"});
  const std::string id = ProbeWindow();
  ASSERT_FALSE(id.empty());
  // The edit lies below the menu bar.
  const int menuBar = 19;
  ClickTheEdit(id, report, menuBar);
  Run("xdotool type --delay 30 'Prezzo '");
  Run("xdotool key --delay 30 ISO_Level3_Shift+e");
  Run("xdotool type --delay 30 ' 5it'");
  Run("xdotool key --delay 30 ISO_Level3_Shift+ograve ISO_Level3_Shift+egrave");
  EXPECT_TRUE(WaitFor([&] { return ReadFile(report) == "Prezzo € 5it@["; })) << "the edit holds: " << ReadFile(report);
  EXPECT_FALSE(std::filesystem::exists(report + ".menu")) << "the menu loop started";
}

// Catches a move or resize from the desktop that the window manager does not hear
// (the window's own place follows the X window's).
TEST_F(SdlDisplayTest, MovingAndSizingFromTheDesktopReachTheWindow) {
  const std::string report = (folder / "edit.txt").string();
  StartProbe({"--report", report});
  const std::string id = ProbeWindow();
  ASSERT_FALSE(id.empty());
  Run("xdotool windowmove --sync " + id + " 100 120");
  EXPECT_TRUE(WaitFor([&] { return ReadFile(report + ".place") == "100 120 320 200"; }))
      << "the window is at " << ReadFile(report + ".place");
  Run("xdotool windowsize --sync " + id + " 400 260");
  EXPECT_TRUE(WaitFor([&] { return ReadFile(report + ".place") == "100 120 400 260"; }))
      << "the window is at " << ReadFile(report + ".place");
}

// Catches text that stays inside the program either way: what the program copies
// is what xclip reads, and what xclip offers is what the program pastes.
TEST_F(SdlDisplayTest, TheClipboardTradesTextWithOtherPrograms) {
  const std::string report = (folder / "edit.txt").string();
  StartProbe({"--report", report});
  const std::string id = ProbeWindow();
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(WaitFor([&] { return Run("xclip -o -selection clipboard") == "Copiato è"; }));

  Run("printf 'Incollato à' | xclip -i -selection clipboard >/dev/null");
  ASSERT_TRUE(WaitFor([&] { return Run("xclip -o -selection clipboard") == "Incollato à"; }));
  ClickTheEdit(id, report);
  // A key press xdotool sends now and then never reaches the client on a loaded
  // machine: the paste is asked again only while the edit is still empty.
  bool pasted = false;
  for (int attempt = 0; attempt < 5 && !pasted && ReadFile(report).empty(); ++attempt) {
    Run("xdotool key ctrl+v");
    pasted = WaitFor([&] { return !ReadFile(report).empty(); }, std::chrono::seconds(10));
  }
  EXPECT_TRUE(WaitFor([&] { return ReadFile(report) == "Incollato à"; })) << "the edit holds: " << ReadFile(report);
}

// Catches a real window that shows other pixels than the window manager drew.
TEST_F(SdlDisplayTest, TheScreenShowsTheHeadlessPixels) {
  const std::string expected = (folder / "headless.png").string(), shot = (folder / "shot.png").string();
  const pid_t headless =
      SpawnProgram({PROBE_PATH, "--save", expected},
                   {"ZYL_DISPLAY=headless", "DISPLAY=", "ZYL_USER_DATA=" + folder.string(), LeakOptions()});
  ASSERT_GT(headless, 0);
  ASSERT_EQ(zyl_testing::WaitForExit(headless, kLimit), 0);

  StartProbe({"--still"});
  const std::string id = ProbeWindow();
  ASSERT_FALSE(id.empty());
  std::string difference;
  EXPECT_TRUE(WaitFor([&] {
    if (Run("import -window " + id + " " + shot).empty() && !std::filesystem::exists(shot)) return false;
    // compare reports the count of differing pixels on stderr and fails when any differ.
    difference = Run("compare -metric AE " + expected + " " + shot + " null: 2>&1; true");
    return difference == "0";
  })) << "differing pixels: " << difference;
}

// The process's clipboard bridged to the test display's selection, in this process.
class X11ClipboardTest : public SdlDisplayTest {
 protected:
  void SetUp() override {
    SdlDisplayTest::SetUp();
    if (IsSkipped()) return;
    bridge = win::display::X11Clipboard::Start(display.c_str());
    ASSERT_NE(bridge, nullptr);
    win::detail::SetDesktopClipboard(bridge.get());
    rtf = RegisterClipboardFormatA(kRichTextClipboardFormat);
  }

  void TearDown() override {
    win::detail::SetDesktopClipboard(nullptr);
    bridge.reset();
    SdlDisplayTest::TearDown();
  }

  static HGLOBAL Block(const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    std::memcpy(GlobalLock(h), bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(h);
    return h;
  }

  // What the program's clipboard holds in a format, up to its NUL; "-" when it has none.
  std::string Held(UINT format) {
    if (!OpenClipboard(nullptr)) return "not open";
    HANDLE h = GetClipboardData(format);
    std::string bytes = h ? std::string(static_cast<const char*>(GlobalLock(h))) : "-";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    return bytes;
  }

  static Window ClipboardOwner() {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return None;
    const Window owner = XGetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False));
    XCloseDisplay(x);
    return owner;
  }

  // Offers bytes on the test display's clipboard through xclip, once xclip owns it.
  void Offer(const std::string& target, const std::string& bytes) {
    const std::string file = (folder / "offered").string();
    std::ofstream(file, std::ios::binary) << bytes;
    const Window before = ClipboardOwner();
    Run("xclip -selection clipboard -t '" + target + "' -i < " + file + " >/dev/null");
    ASSERT_TRUE(WaitFor([&] { return ClipboardOwner() != before; })) << "xclip did not take the clipboard";
  }

  std::unique_ptr<win::display::X11Clipboard> bridge;
  UINT rtf = 0;
};

// Catches a copy whose RTF or text does not reach other programs under the targets
// they ask for, text in the wrong encoding for its target.
TEST_F(X11ClipboardTest, ACopyOffersRtfAndTextToOtherPrograms) {
  const std::string document = "{\\rtf1\\ansi {\\b Cos\\'ec} \\u8364?}";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(rtf, Block(document));
  SetClipboardData(CF_TEXT, Block("Cos\xEC \x80"));
  CloseClipboard();

  EXPECT_EQ(Run("xclip -selection clipboard -t text/rtf -o"), document);
  EXPECT_EQ(Run("xclip -selection clipboard -t UTF8_STRING -o"), "Così €");
  EXPECT_EQ(Run("xclip -selection clipboard -t 'text/plain;charset=utf-8' -o"), "Così €");
  EXPECT_EQ(Run("xclip -selection clipboard -t STRING -o | od -An -tx1 | tr -d ' \\n'"), "436f73ec203f");
  const std::string targets = Run("xclip -selection clipboard -t TARGETS -o");
  for (const char* target : {"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "STRING", "text/rtf"})
    EXPECT_NE(targets.find(target), std::string::npos) << target << " is not offered: " << targets;
}

// Catches RTF or text of another program that the program's clipboard does not show,
// shows changed, or shows again after the program copied something of its own.
TEST_F(X11ClipboardTest, AnotherProgramsRtfAndTextReachTheClipboard) {
  const std::string document = "{\\rtf1\\ansi Incollato \\'e0}";
  Offer("text/rtf", document);
  EXPECT_EQ(Held(rtf), document);
  EXPECT_EQ(Held(CF_TEXT), "-");

  Offer("UTF8_STRING", "Incollato à");
  EXPECT_EQ(Held(CF_TEXT), "Incollato \xE0");
  EXPECT_EQ(Held(rtf), "-");

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("nostro"));
  CloseClipboard();
  EXPECT_EQ(Held(CF_TEXT), "nostro");
  EXPECT_EQ(Run("xclip -selection clipboard -o"), "nostro");
}

// Catches large RTF cut short or lost on the way in (xclip hands it over in INCR
// pieces) or out, and foreign RTF beyond the limit that replaces what the program held.
TEST_F(X11ClipboardTest, LargeRtfCrossesAndTooLargeIsRefused) {
  const std::string large = "{\\rtf1 " + std::string(3 << 20, 'x') + "}";
  Offer("text/rtf", large);
  EXPECT_EQ(Held(rtf), large);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(rtf, Block(large + " "));
  CloseClipboard();
  EXPECT_EQ(Run("xclip -selection clipboard -t text/rtf -o | wc -c"), std::to_string(large.size() + 1));

  // Another program's copy that is too large is not taken, and what the program
  // held before it is gone from the clipboard as on the desktop.
  Offer("text/rtf", "{\\rtf1 " + std::string(win::display::X11Clipboard::kMaxBytes, 'y') + "}");
  EXPECT_EQ(Held(rtf), "-");
}

// Catches the desktop read on every open of the clipboard, an owner that never
// answers holding each read for its own timeout again and again, and a picture copied
// by another program leaving the program's older text to be pasted.
TEST_F(X11ClipboardTest, AnotherProgramsCopyIsReadOnceAndOnlyWhenPasted) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("nostro"));
  CloseClipboard();

  Offer("image/png", "\x89PNG\r\n\x1a\n");
  const uint64_t before = bridge->ReadsForTesting();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
  }
  EXPECT_EQ(bridge->ReadsForTesting(), before);
  EXPECT_EQ(Held(CF_TEXT), "-");
  EXPECT_EQ(Held(CF_TEXT), "-");
  EXPECT_EQ(bridge->ReadsForTesting(), before + 1);

  // An owner that takes the clipboard and never answers: one read, then no more
  // until another copy.
  Display* silent = XOpenDisplay(display.c_str());
  ASSERT_NE(silent, nullptr);
  const Window window = XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(silent, XInternAtom(silent, "CLIPBOARD", False), window, CurrentTime);
  XSync(silent, False);
  ASSERT_TRUE(WaitFor([&] { return ClipboardOwner() == window; }));
  EXPECT_EQ(Held(CF_TEXT), "-");
  EXPECT_EQ(Held(CF_TEXT), "-");
  EXPECT_EQ(bridge->ReadsForTesting(), before + 2);
  XCloseDisplay(silent);
}

// Catches a copy's data read when the program only asks what the clipboard offers
// (as the Modifica menu does on opening, which then waits on the copy's owner): the
// owner is asked for its targets alone until a paste asks for the picture.
TEST_F(X11ClipboardTest, AMenuAsksOnlyWhatACopyOffersAndAPasteReadsIt) {
  Display* owner = XOpenDisplay(display.c_str());
  ASSERT_NE(owner, nullptr);
  const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(owner, "CLIPBOARD", False), targets = XInternAtom(owner, "TARGETS", False),
             png = XInternAtom(owner, "image/png", False);
  XSetSelectionOwner(owner, clipboard, window, CurrentTime);
  XSync(owner, False);
  ASSERT_TRUE(WaitFor([&] { return ClipboardOwner() == window; }));
  // The owner lists a picture and refuses to hand it over; it notes each request.
  std::mutex mutex;
  std::vector<Atom> asked;
  std::atomic<bool> stop{false};
  std::thread serve([&] {
    while (!stop) {
      while (XPending(owner) > 0) {
        XEvent event;
        XNextEvent(owner, &event);
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection = {SelectionNotify, 0, True, owner, request.requestor, request.selection, request.target,
                            None, request.time};
        if (request.target == targets) {
          const Atom list[] = {targets, png};
          XChangeProperty(owner, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(list), 2);
          reply.xselection.property = request.property;
        }
        {
          std::lock_guard lock(mutex);
          asked.push_back(request.target);
        }
        XSendEvent(owner, request.requestor, False, NoEventMask, &reply);
        XFlush(owner);
      }
      pollfd p{ConnectionNumber(owner), POLLIN, 0};
      poll(&p, 1, 20);
    }
  });
  const auto askedFor = [&](Atom target) {
    std::lock_guard lock(mutex);
    return std::count(asked.begin(), asked.end(), target);
  };
  const UINT picture = RegisterClipboardFormatA("PNG");
  EXPECT_TRUE(IsClipboardFormatAvailable(picture));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(askedFor(png), 0) << "the picture was read to know the formats";
  EXPECT_EQ(askedFor(targets), 1);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(picture), nullptr);
  CloseClipboard();
  EXPECT_EQ(askedFor(png), 1);
  EXPECT_FALSE(IsClipboardFormatAvailable(picture)) << "a picture the owner refused is still offered";
  stop = true;
  serve.join();
  XCloseDisplay(owner);
}

// Catches another program's picture that never becomes a DIB the program can paste, a
// DIB of the wrong size, or a damaged picture that shows as one.
TEST_F(X11ClipboardTest, AnotherProgramsPngBecomesADib) {
  win::image::Dib picture = win::image::Dib::Create(37, 21, 24);
  picture.Row(0)[0] = 200;
  std::vector<uint8_t> png;
  const auto written = win::image::WritePng(picture, png);  // X11 names a macro Status
  ASSERT_EQ(static_cast<int>(written), 0);
  Offer("image/png", std::string(png.begin(), png.end()));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("PNG")));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  win::image::Dib pasted;
  ASSERT_TRUE(win::image::Dib::FromPacked(GlobalLock(dib), GlobalSize(dib), pasted));
  GlobalUnlock(dib);
  CloseClipboard();
  EXPECT_EQ(pasted.Width(), 37);
  EXPECT_EQ(std::abs(pasted.Height()), 21);
  EXPECT_EQ(pasted.Row(0)[0], 200);

  Offer("image/png", "\x89PNG\r\n\x1a\n broken");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  CloseClipboard();
}

}  // namespace
