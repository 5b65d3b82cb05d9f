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
  win::headless::PumpMessages(20);
}

void ControlsTest::TearDown() {
  win::headless::ClearModalAnswers();
  if (owner_) DestroyWindow(owner_);
  win::headless::PumpMessages(20);
}

HWND ControlsTest::MakeOwner() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ControlsTestOwner";
    RegisterClassA(&wc);
    registered = true;
  }
  owner_ = CreateWindowExA(0, "ControlsTestOwner", "Proprietario", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                           600, 400, nullptr, nullptr, nullptr, nullptr);
  return owner_;
}

void DriveNextModal(std::function<void(HWND dialog)> drive) {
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
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace controlstest
