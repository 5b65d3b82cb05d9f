/*
 * Resets the headless modal state around each test and makes the windows, dialog scripts and
 * picture folder that the tests share.
 */
#include "controls_test_support.h"

#include <cstdlib>
#include <filesystem>

namespace controlstest {

namespace {

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void ControlsTest::SetUp() {
  win::headless::ClearModalAnswers();
  win::headless::SetModalHandler(nullptr);
  // Drains messages left over from an earlier test.
  win::headless::PumpMessages();
}

void ControlsTest::TearDown() {
  win::headless::ClearModalAnswers();
  if (owner_) DestroyWindow(owner_);
  win::headless::PumpMessages();
}

HWND ControlsTest::MakeOwner() {
  owner_ = MakeTestWindow("ControlsTestOwner", OwnerProc, Background::Window, "Proprietario",
                          WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 620, 420});
  // TearDown destroys only the window kept here, so call this once per test.
  return owner_;
}

HWND MakeTestWindow(const char* className, WNDPROC procedure, Background background, const char* title,
                    DWORD style, RECT place) {
  WNDCLASSA existing{};
  // A class is registered once per process: later calls with the same name keep the first
  // procedure and background.
  if (!GetClassInfoA(nullptr, className, &existing)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    // A system colour serves as a class brush when given as its index plus one; None leaves the
    // brush null.
    if (background != Background::None)
      wc.hbrBackground = reinterpret_cast<HBRUSH>((background == Background::Window ? COLOR_WINDOW : COLOR_3DFACE) + 1);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
  }
  // The rectangle holds corners, the call wants a size: {20, 20, 620, 420} gives 600 by 400.
  return CreateWindowExA(0, className, title, style, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
}

void DriveNextModal(std::function<void(HWND dialog)> drive) {
  // Captured by copy, because the answer runs after this function has returned.
  win::headless::QueueModalAnswer([drive](const win::detail::ModalRequest& request) -> INT_PTR {
    drive(request.window);
    return 0;
  });
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::string PictureFolder() {
  const char* base = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path() / "zyl_controls_pictures";
  // Succeeds as well when the folder already exists.
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace controlstest
