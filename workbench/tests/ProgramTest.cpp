// The program started as a user starts it: with a banner in a real window under
// Xvfb, taking a click and a key and quitting on the desktop's close request; and
// printing a saved project from the command line to the "PDF" printer. Each wait has
// a generous limit and is woken by events; the window test is skipped without Xvfb or
// its tools.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DesktopSession.h"
#include "zyl_testing/event_wait.h"
#include "zyl_testing/program_run.h"

// Last: its macros would rename names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

using zyl_testing::SpawnProgram;
using zyl_testing::WaitForExit;

std::string Output(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "workbench-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The exit status of the program run to its end; -1 (and the program killed) when
  // it did not end within the limit.
  static int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& changes) {
    const pid_t program = SpawnProgram(argv, changes);
    if (program <= 0) return -1;
    const int status = WaitForExit(program);
    if (status < 0) {
      kill(program, SIGKILL);
      waitpid(program, nullptr, 0);
    }
    return status;
  }

  std::string folder;
};

void RequestClose(const std::string& display, const std::string& id) {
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

// The window's pixels as 0x00RRGGBB, rows top-down; empty when it cannot be read.
std::vector<uint32_t> GrabWindow(const std::string& display, const std::string& id, int& width, int& height) {
  std::vector<uint32_t> pixels;
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return pixels;
  XWindowAttributes attributes{};
  const Window window = std::stoul(id);
  if (XGetWindowAttributes(x, window, &attributes) != 0) {
    width = attributes.width;
    height = attributes.height;
    if (XImage* image = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap)) {
      for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
          pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
      XDestroyImage(image);
    }
  }
  XCloseDisplay(x);
  return pixels;
}

// The project's page drawn below the caption and the menu: a white area of some size
// with the page's edge or the panel's content dark inside its bounds.
bool ShowsThePage(const std::vector<uint32_t>& pixels, int width, int height) {
  constexpr int kTop = 60;
  int whites = 0, left = width, right = -1, top = height, bottom = -1;
  for (int row = kTop; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      if (pixels[static_cast<size_t>(row) * width + column] != 0xFFFFFF) continue;
      ++whites;
      left = std::min(left, column), right = std::max(right, column);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  if (whites < (width * (height - kTop)) / 20) return false;
  for (int row = top + 1; row < bottom; ++row)
    for (int column = left + 1; column < right; ++column) {
      const uint32_t p = pixels[static_cast<size_t>(row) * width + column];
      if (((p >> 16) & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64) return true;
    }
  return false;
}

// The window's caption: the bar's colour across its rows with the title's white
// letters in it (not a white band).
bool ShowsTheCaption(const std::vector<uint32_t>& pixels, int width) {
  constexpr int kBarTop = 5, kBarBottom = 20;
  constexpr uint32_t kBar = 0x000080, kText = 0xFFFFFF;
  int bar = 0, text = 0;
  for (int row = kBarTop; row < kBarBottom; ++row)
    for (int column = 0; column < width; ++column) {
      const uint32_t p = pixels[static_cast<size_t>(row) * width + column];
      bar += p == kBar;
      text += p == kText;
    }
  return bar > (kBarBottom - kBarTop) * width / 2 && text > 30;
}

// The rows the status bar takes at the frame's foot: from the bottom edge up while
// the status bar's face colour lasts.
std::pair<int, int> StatusBarRows(const std::vector<uint32_t>& pixels, int width, int height) {
  constexpr uint32_t kFace = 0xC0C0C0;
  constexpr int kColumn = 10, kFrame = 4;
  int top = height - kFrame;
  while (top > 0 && pixels[static_cast<size_t>(top - 1) * width + kColumn] == kFace) --top;
  return {top, height - kFrame};
}

// Pixels of the status bar's face colour left in `rows` of the frame's left part.
int FacePixels(const std::vector<uint32_t>& pixels, int width, std::pair<int, int> rows) {
  int face = 0;
  for (int row = rows.first; row < rows.second; ++row)
    for (int column = 4; column < 300 && column < width; ++column)
      face += pixels[static_cast<size_t>(row) * width + column] == 0xC0C0C0;
  return face;
}

// The columns of the status bar's text in `rows`: its dark pixels' first and last.
std::pair<int, int> TextColumns(const std::vector<uint32_t>& pixels, int width, std::pair<int, int> rows) {
  int first = width, last = -1;
  for (int row = rows.first; row < rows.second; ++row)
    for (int column = 4; column < 300 && column < width; ++column)
      if ((pixels[static_cast<size_t>(row) * width + column] & 0xC0C0C0) == 0) {
        first = std::min(first, column);
        last = std::max(last, column);
      }
  return {first, last};
}

// Dark pixels left in `rows` between the `columns` the status bar's text took.
int TextPixels(const std::vector<uint32_t>& pixels, int width, std::pair<int, int> rows,
               std::pair<int, int> columns) {
  int dark = 0;
  for (int row = rows.first; row < rows.second; ++row)
    for (int column = columns.first; column <= columns.second && column < width; ++column)
      dark += (pixels[static_cast<size_t>(row) * width + column] & 0xC0C0C0) == 0;
  return dark;
}

struct Place {
  int x, y;
};

// Where the X window sits on the screen.
Place WindowPlace(const std::string& display, const std::string& id) {
  Display* x = XOpenDisplay(display.c_str());
  Place place{-1, -1};
  if (x == nullptr) return place;
  int rootX = 0, rootY = 0;
  Window child = 0;
  if (XTranslateCoordinates(x, std::stoul(id), DefaultRootWindow(x), 0, 0, &rootX, &rootY, &child)) place = {rootX, rootY};
  XCloseDisplay(x);
  return place;
}

// Catches a program that does not reach the desktop, a main frame never shown, a
// project not drawn on the real window, a frame without its caption, a resize that
// leaves the old status bar behind, a caption that does not move the window, input
// that ends it, and a close request it does not hear or ends with a failure.
TEST_F(ProgramTest, StartsWithABannerInARealWindowAndQuitsOnClose) {
  for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  desktop::Session session;
  if (!session.StartDisplay()) GTEST_SKIP() << "Xvfb did not start";
  const std::string display = session.Display();
  ASSERT_TRUE(session.Launch({"/Banner"}, {"ZYL_DISPLAY=sdl"}));
  const std::string x = "DISPLAY=" + display + " ";
  std::string id;
  ASSERT_TRUE(session.WaitFor([&] {
    id = Output(x + "xdotool search --onlyvisible --name 'Quillet Marvello Cremisk'");
    return !id.empty() && id.find('\n') == std::string::npos;
  })) << "no main window appeared: " << id;
  // The frame's title names the new document once the command line made it.
  EXPECT_TRUE(session.WaitFor([&] { return Output(x + "xdotool getwindowname " + id).find(" - ") != std::string::npos; }))
      << Output(x + "xdotool getwindowname " + id);
  EXPECT_NE(Output(x + "xwininfo -id " + id).find("IsViewable"), std::string::npos);
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  EXPECT_TRUE(session.WaitFor([&] {
    pixels = GrabWindow(display, id, width, height);
    return !pixels.empty() && ShowsThePage(pixels, width, height);
  })) << "the project's page is not drawn in the window";
  EXPECT_TRUE(session.WaitFor([&] {
    pixels = GrabWindow(display, id, width, height);
    return !pixels.empty() && ShowsTheCaption(pixels, width);
  })) << "the frame's caption is not drawn";
  const std::pair<int, int> statusRows = StatusBarRows(pixels, width, height);
  EXPECT_GT(FacePixels(pixels, width, statusRows), 1000) << "no status bar at the frame's foot";
  const std::pair<int, int> statusText = TextColumns(pixels, width, statusRows);
  EXPECT_LT(statusText.first, statusText.second) << "no text in the status bar";
  // The desktop sizes the window: the page is drawn again in its new size, and where
  // the status bar's text was the bars and the document window, which follow the
  // frame's size, show now.
  Output(x + "xdotool windowsize " + id + " 1100 860");
  EXPECT_TRUE(session.WaitFor([&] {
    pixels = GrabWindow(display, id, width, height);
    return width == 1100 && ShowsThePage(pixels, width, height) &&
           TextPixels(pixels, width, statusRows, statusText) == 0;
  })) << "after the window was sized: " << width << " x " << height << ", "
      << (pixels.empty() ? -1 : TextPixels(pixels, width, statusRows, statusText))
      << " pixels of the old status bar's text";
  // Dragging the caption moves the window.
  const Place place = WindowPlace(display, id);
  Output(x + "xdotool mousemove " + std::to_string(place.x + 300) + " " + std::to_string(place.y + 12) + " mousedown 1");
  for (int step = 1; step <= 5; ++step)
    Output(x + "xdotool mousemove " + std::to_string(place.x + 300 + step * 16) + " " +
           std::to_string(place.y + 12 + step * 10));
  Output(x + "xdotool mouseup 1");
  EXPECT_TRUE(session.WaitFor([&] {
    const Place moved = WindowPlace(display, id);
    return moved.x == place.x + 80 && moved.y == place.y + 50;
  })) << "the window is at " << WindowPlace(display, id).x << ", " << WindowPlace(display, id).y;
  Output(x + "xdotool mousemove --window " + id + " 400 300 click 1");
  Output(x + "xdotool key --window " + id + " Right");
  const std::string shot = folder + "/main-frame.png";
  Output(x + "import -window " + id + " " + shot);
  EXPECT_TRUE(fs::exists(shot));
  if (const char* keep = std::getenv("ZYL_KEEP_PNG")) fs::copy_file(shot, fs::path(keep) / "main-frame.png",
                                                                    fs::copy_options::overwrite_existing);
  EXPECT_LT(session.Ended(), 0) << "the program ended after the click and the key";
  RequestClose(display, id);
  int status = -1;
  ASSERT_TRUE(session.WaitForEnd(status)) << "the program did not quit";
  EXPECT_EQ(status, 0);
}

// The pages pdfinfo counts in the PDF files of a folder.
int CountPdfPages(const std::string& folder) {
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::smatch match;
    const std::string info = Output("pdfinfo '" + entry.path().string() + "'");
    if (std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) pages += std::stoi(match[1]);
  }
  return pages;
}

// Catches a print verb that opens nothing, prints nothing, reports a failure or names
// its files after no project: the card prints its two sides, one sheet each; the
// banner every sheet of its strip.
TEST_F(ProgramTest, PrintsSavedProjectsFromTheCommandLine) {
  if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  struct Case {
    const char* file;
    int minimumPages;
    int maximumPages;
  };
  for (const Case& c : {Case{SAMPLE_CARD, 2, 2}, Case{SAMPLE_BANNER, 1, 64}}) {
    SCOPED_TRACE(c.file);
    const std::string documents = folder + "/Documenti-" + fs::path(c.file).stem().string();
    fs::create_directories(documents);
    EXPECT_EQ(RunToEnd({PROGRAM_PATH, "/p", c.file}, {"DISPLAY=", "WAYLAND_DISPLAY=", "ZYL_DISPLAY=headless",
                                                      "ZYL_USER_DATA=" + folder, "XDG_DOCUMENTS_DIR=" + documents}),
              0);
    const int pages = CountPdfPages(documents);
    for (const auto& entry : fs::directory_iterator(documents))
      EXPECT_EQ(entry.path().filename().string().rfind(fs::path(c.file).stem().string(), 0), 0u)
          << "not named after the project: " << entry.path();
    EXPECT_GE(pages, c.minimumPages);
    EXPECT_LE(pages, c.maximumPages);
  }
}

// Catches a card printed as a file per side, a file named with the project's extension,
// the sample's greetings missing, or a panel's text running over its neighbour: one
// PDF of two sheets, every word of a line on one half of its sheet, the long greeting
// of the inside wrapped.
TEST_F(ProgramTest, TheSampleCardPrintsAsOneFileWithItsGreetingsInTheirPanels) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const std::string documents = folder + "/Documenti";
  fs::create_directories(documents);
  EXPECT_EQ(RunToEnd({PROGRAM_PATH, "/p", SAMPLE_CARD}, {"DISPLAY=", "WAYLAND_DISPLAY=", "ZYL_DISPLAY=headless",
                                                         "ZYL_USER_DATA=" + folder, "XDG_DOCUMENTS_DIR=" + documents}),
            0);
  const std::string pdf = documents + "/Biglietto.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 1);
  EXPECT_EQ(CountPdfPages(documents), 2);
  const std::string html = Output("pdftotext -bbox '" + pdf + "' -");
  static const std::regex token(R"re(<page width="([0-9.]+)"|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  struct Box {
    int page;
    double left, top, right;
  };
  double half = 0;
  std::vector<Box> boxes;
  std::string text;
  int page = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), token), end; it != end; ++it) {
    if ((*it)[1].matched) {
      half = std::stod((*it)[1]) / 2;
      ++page;
      continue;
    }
    boxes.push_back({page, std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    text += (*it)[5].str() + " ";
  }
  for (const char* words : {"Tanti auguri!", "Un abbraccio forte,", "Giulia", "sorrisi."})
    EXPECT_NE(text.find(words), std::string::npos) << words << " in: " << text;
  std::set<double> insideLines;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_EQ(a.left < half, a.right <= half + 1) << "a word over the fold on sheet " << a.page;
    if (a.page == 2 && a.left >= half) insideLines.insert(a.top);
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      const bool overlap = a.page == b.page && a.top == b.top && a.left < b.right - 0.5 && b.left < a.right - 0.5;
      EXPECT_FALSE(overlap) << "words over each other on sheet " << a.page;
    }
  }
  EXPECT_GE(insideLines.size(), 2u) << "the inside greeting is not wrapped";
}

// Catches a print that writes no page and still ends as a success.
TEST_F(ProgramTest, APrintWithoutPagesEndsWithAFailure) {
  const int status = RunToEnd({PROGRAM_PATH, "/p", folder + "/missing.zyl"},
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "ZYL_DISPLAY=headless", "ZYL_USER_DATA=" + folder});
  EXPECT_GT(status, 0);
}

}  // namespace
