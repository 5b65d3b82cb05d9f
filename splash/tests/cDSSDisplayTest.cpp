// The display through the real module, loaded as its host program loads it, on the
// headless display: the screen's own thread, its pixels, hot spots and removal.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "jpeg_decoder.h"
#include "splash_test_support.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/gdi.h"
#include "win/module.h"
#include "win/system/threads.h"
#include "win/window.h"

using namespace splash_test;

namespace {

using DisplayFunction = int (*)(const char*);
using RemoveFunction = void (*)();
using LocalFunction = void (*)(char*, int*);

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr const char* kUrl = "http://example.it/promozione";  // 28 characters

// Polls until `done` holds; every wait in these tests is bounded.
template <typename Predicate>
bool WaitUntil(Predicate done, int maxMs = 3000) {
  for (int waited = 0; waited < maxMs; waited += 5) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = folder_.path() + "/splash.jpg";
    const std::string ppm = folder_.path() + "/splash.ppm";
    WritePpm(ppm, kWidth, kHeight);
    ASSERT_TRUE(MakeJpeg(ppm, image_, "-quality 90"));
    AddProgram("Prog", 1);
    SplashSpec spec;
    spec.id = "S";
    spec.image = image_;
    spec.showList = "Prog";
    spec.numViews = Counts({0});
    spec.duration = 150;
    AddSplash(spec);
    AddHotspot(SplashPath("S") + "\\ImageInfo", "Zona", kUrl, {{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  }

  void TearDown() override { Unload(); }

  void Load() {
    module_ = LoadLibraryA(PELORIN_PATH);
    ASSERT_NE(module_, nullptr);
    display_ = reinterpret_cast<DisplayFunction>(GetProcAddress(module_, "dssDisplaySplashScreen"));
    displayLast_ = reinterpret_cast<DisplayFunction>(GetProcAddress(module_, "dssDisplayLastSplashScreen"));
    remove_ = reinterpret_cast<RemoveFunction>(GetProcAddress(module_, "dssRemoveSplashScreen"));
    local_ = reinterpret_cast<LocalFunction>(GetProcAddress(module_, "dssHandleHotspotsLocally"));
    ASSERT_TRUE(display_ && displayLast_ && remove_ && local_ && GetProcAddress(module_, "dssDeinitialize"));
  }

  void Unload() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
  }

  // The splash window is dialog 101: the top-level dialog holding its check box.
  static HWND SplashWindow() {
    for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr))
      if (GetDlgItem(h, 1000)) return h;
    return nullptr;
  }

  ScopedUserData folder_;
  std::string image_;
  HMODULE module_ = nullptr;
  DisplayFunction display_ = nullptr;
  DisplayFunction displayLast_ = nullptr;
  RemoveFunction remove_ = nullptr;
  LocalFunction local_ = nullptr;
};

}  // namespace

// The window lives on a thread of its own, shows the image unscaled at the top left,
// and stays at least for its duration; removal takes it down and counts the view.
TEST_F(Display, ShowsOnItsOwnThreadUntilRemoved) {
  Load();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(display_("Prog"), 0);
  const HWND window = SplashWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_NE(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());

  RECT rect;
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.right - rect.left, kWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME) + 1);

  dss::DecodedPicture picture;
  ASSERT_TRUE(dss::read_jpeg_file(image_.c_str(), 24, &picture));
  const int rowSize = (kWidth * 3 + 3) & ~3;
  auto expected = [&](int x, int y) {
    const uint8_t* pixel = picture.pixels + (kHeight - 1 - y) * rowSize + x * 3;
    return static_cast<uint32_t>(pixel[2] << 16 | pixel[1] << 8 | pixel[0]);
  };
  // The display thread may still be painting: wait for both corners of the image.
  EXPECT_TRUE(WaitUntil([&] {
    return win::headless::GetPixel(window, 3, 4) == expected(3, 4) &&
           win::headless::GetPixel(window, kWidth - 1, kHeight - 1) == expected(kWidth - 1, kHeight - 1);
  }));
  dss::free_picture(&picture);

  remove_();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetText(RootPath(), "RecentlySeen"), "S");
  EXPECT_EQ(GetText(RootPath() + "\\AppList\\Prog", "LastSeen"), "S");
  EXPECT_EQ(GetBinary(SplashPath("S"), "NumViews"), Counts({1}));
  EXPECT_GT(GetNumber(RootPath() + "\\AppList\\Prog", "LastRun"), 0u);

  // The exit screen repeats it and counts nothing.
  EXPECT_EQ(displayLast_("Prog"), 0);
  EXPECT_NE(SplashWindow(), nullptr);
  remove_();
  EXPECT_EQ(SplashWindow(), nullptr);
  EXPECT_EQ(GetBinary(SplashPath("S"), "NumViews"), Counts({1}));
}

// Handed to the caller, an address too long for the buffer is cut with size -1; a
// press on the hot spot released outside it opens nothing.
TEST_F(Display, HotspotClickGoesToTheCaller) {
  Load();
  char buffer[10];
  std::memset(buffer, 'x', sizeof buffer);
  int size = sizeof buffer;
  local_(buffer, &size);
  EXPECT_EQ(buffer[0], '\0');

  ASSERT_EQ(display_("Prog"), 0);
  const HWND window = SplashWindow();
  ASSERT_NE(window, nullptr);
  win::headless::MouseDown(window, 5, 5);
  win::headless::MouseUp(window, 30, 25);
  win::headless::Click(window, 30, 25);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(buffer[0], '\0');

  win::headless::Click(window, 5, 5);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
  remove_();
  EXPECT_EQ(std::string(buffer), std::string(kUrl, 9));
  EXPECT_EQ(size, -1);
}

TEST_F(Display, RemovalWithoutClickGivesSizeZero) {
  Load();
  char buffer[64] = "";
  int size = sizeof buffer;
  local_(buffer, &size);
  ASSERT_EQ(display_("Prog"), 0);
  ASSERT_NE(SplashWindow(), nullptr);
  remove_();
  EXPECT_EQ(size, 0);

  // A buffer large enough takes the whole address and its length.
  size = sizeof buffer;
  ASSERT_EQ(display_("Prog"), 0);
  const HWND window = SplashWindow();
  ASSERT_NE(window, nullptr);
  win::headless::Click(window, 10, 10);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
  remove_();
  EXPECT_EQ(std::string(buffer), kUrl);
  EXPECT_EQ(size, static_cast<int>(std::strlen(kUrl)));
}

// Handled locally, the address goes to the desktop's opener as one argument; an
// address that is no web address is never handed to it, and the screen stays.
TEST_F(Display, LocalClickOpensTheAddressThroughTheOpener) {
  const std::string bin = folder_.path() + "/bin";
  std::filesystem::create_directory(bin);
  const std::string opened = folder_.path() + "/opened.txt";
  {
    std::ofstream script(bin + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << opened << ".tmp' && mv '" << opened << ".tmp' '"
           << opened << "'\n";
  }
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

  AddHotspot(SplashPath("S") + "\\ImageInfo", "Alfa", "/bin/sh", {{30, 0}, {39, 0}, {39, 9}, {30, 9}});
  Load();
  ASSERT_EQ(display_("Prog"), 0);
  const HWND window = SplashWindow();
  ASSERT_NE(window, nullptr);
  win::headless::Click(window, 35, 5);  // "Alfa": a program, not a web address
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(IsWindow(window));

  const std::string tricky = "http://example.it/a b?x=1&y=$(id)";
  SetText(SplashPath("S") + "\\ImageInfo\\Zona", "URL", tricky);
  remove_();
  ASSERT_EQ(display_("Prog"), 0);
  const HWND again = SplashWindow();
  ASSERT_NE(again, nullptr);
  win::headless::Click(again, 5, 5);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(again) && std::filesystem::exists(opened); }));
  remove_();
  setenv("PATH", oldPath.c_str(), 1);
  std::ifstream in(opened);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, tricky);
}

// The default screen shows when no stored splash qualifies; nothing shows without one.
TEST_F(Display, DefaultScreenAndNothing) {
  AddDefault("Altro", "D", image_, 100);
  Load();
  ASSERT_EQ(display_("Altro"), 0);
  EXPECT_NE(SplashWindow(), nullptr);
  remove_();
  EXPECT_EQ(GetText(RootPath(), "RecentlySeen"), "");

  EXPECT_EQ(display_("Nessuno"), 0);
  EXPECT_EQ(SplashWindow(), nullptr);
  remove_();
}

// A screen still up when the host unloads the library goes with it, at once.
TEST_F(Display, UnloadingTakesAShownScreenDown) {
  Load();
  ASSERT_EQ(display_("Prog"), 0);
  const HWND window = SplashWindow();
  ASSERT_NE(window, nullptr);
  Unload();
  EXPECT_FALSE(IsWindow(window));
}

// On a 4-bit display the decoder refuses the depth and no window opens.
TEST_F(Display, FourBitDisplayShowsNothing) {
  win::headless::SetScreen(1024, 768, 4);
  HDC context = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  const int depth = context ? GetDeviceCaps(context, BITSPIXEL) : 0;
  if (context) DeleteDC(context);
  if (depth != 4) {
    win::headless::SetScreen(1024, 768, 32);
    GTEST_SKIP() << "the drawing area reports " << depth << " bits, not the screen's";
  }
  Load();
  EXPECT_EQ(display_("Prog"), 0);
  EXPECT_EQ(SplashWindow(), nullptr);
  remove_();
  win::headless::SetScreen(1024, 768, 32);
}

// Escape or Space on the check box closes the screen at once, and only a ticked box
// flips "Active"; the box is the standard button in the template's font.
TEST_F(Display, CheckBoxKeysCloseAndToggle) {
  // The cases run in order on one program: the first one switches it on.
  const struct {
    UINT key;
    bool tick;
    const char* text;
    uint32_t activeAfter;
  } cases[] = {{VK_ESCAPE, true, "Activate Skyvane for this product", 1u},
               {VK_SPACE, false, "Deactivate Skyvane for this product", 1u}};
  AddProgram("Prog", 0);
  AddDefault("Prog", "D", image_, 100);
  Load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(display_("Prog"), 0);
    const HWND window = SplashWindow();
    ASSERT_NE(window, nullptr);
    const HWND box = GetDlgItem(window, 1000);
    ASSERT_NE(box, nullptr);
    char text[64] = {};
    GetWindowTextA(box, text, sizeof text);
    EXPECT_STREQ(text, c.text);
    GetClassNameA(box, text, sizeof text);
    EXPECT_STRCASEEQ(text, "Button");
    EXPECT_NE(SendMessageA(box, WM_GETFONT, 0, 0), 0);
    if (c.tick) win::headless::Click(box, 2, 2);
    EXPECT_TRUE(WaitUntil([&] { return IsDlgButtonChecked(window, 1000) == (c.tick ? BST_CHECKED : BST_UNCHECKED); }));
    win::headless::Key(c.key);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
    remove_();
    EXPECT_EQ(GetNumber(RootPath() + "\\AppList\\Prog", "Active"), c.activeAfter);
  }
}
