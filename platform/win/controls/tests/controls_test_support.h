// Shared pieces of the controls tests: a fixture that resets the modal script, a
// plain top-level owner window, and the test module's handle.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "win/controls.h"
#include "win/gdi.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace controlstest {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A visible top-level window to own dialogs.
  HWND MakeOwner();

 private:
  HWND owner_ = nullptr;
};

// What a test window class paints its background with.
enum class Background { None, Window, Face };

// A top-level window of a class of the tests, registered on its first use.
HWND MakeTestWindow(const char* className, WNDPROC procedure, Background background, const char* title,
                    DWORD style, RECT place);

// Answers the next modal loop by running `drive` on the dialog (input queued with
// the headless test API, direct checks) and letting the loop go on.
void DriveNextModal(std::function<void(HWND dialog)> drive);

// Text of a control of a dialog.
std::string ItemText(HWND dialog, int id);

// The folder for pictures written by tests.
std::string PictureFolder();

}  // namespace controlstest
