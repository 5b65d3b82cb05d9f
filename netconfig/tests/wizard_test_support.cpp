/*
 * Scripts modal dialogs by queueing answers in the headless window layer; an answer records its
 * dialog's caption and then acts on it or returns a fixed result. The queue and the caption list
 * outlive a single test, so the fixtures reset both before and after it. A step may queue further
 * answers while it runs, which is how a dialog opened from another one gets its answer.
 */
#include "wizard_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"

namespace netweave::wizardtest {

namespace {

std::vector<std::string> captions;

// Taken at start-up: tests may point the temporary folder elsewhere for a while.
const std::filesystem::path pictureFolder =
    std::getenv("TEST_UNDECLARED_OUTPUTS_DIR") ? std::filesystem::path(std::getenv("TEST_UNDECLARED_OUTPUTS_DIR"))
                                               : std::filesystem::temp_directory_path() / "zyl_netweave_pictures";

// A dialog's caption, or a message box's text.
void note(const win::detail::ModalRequest& request) {
  char caption[256] = {};
  if (request.window) GetWindowTextA(request.window, caption, sizeof caption);
  captions.push_back(request.kind == win::detail::ModalKind::MessageBox ? request.text : caption);
}

}  // namespace

HINSTANCE resources() { return GetModuleHandleA(nullptr); }

void resetScript() {
  win::headless::SetModalHandler(nullptr);
  win::headless::ClearModalAnswers();
  captions.clear();
}

void answer(std::function<INT_PTR(HWND)> step) {
  win::headless::QueueModalAnswer([step = std::move(step)](const win::detail::ModalRequest& request) {
    // Recorded before the step runs, because the step may open a further dialog and the outer
    // caption has to stand ahead of the inner one.
    note(request);
    return step(request.window);
  });
}

void answerWith(INT_PTR result) {
  win::headless::QueueModalAnswer([result](const win::detail::ModalRequest& request) {
    note(request);
    return result;
  });
}

void press(HWND dialog, int id) {
  // SendMessageA returns only after the dialog has handled the click, including any nested dialog
  // that it opens, so the answer for that one has to be queued before the press.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string itemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool isShown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

bool isEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::vector<std::string> captionsSeen() { return captions; }

void savePicture(HWND dialog, const std::string& name) {
  std::filesystem::create_directories(pictureFolder);
  // Every control painted afresh, whatever the script changed before.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  win::headless::PumpMessages();
  // A failed save marks the test as failed but does not stop the step, which still has to end its
  // dialog.
  EXPECT_TRUE(win::headless::SavePng(dialog, (pictureFolder / (name + ".png")).c_str(), true));
}

CommCfgRecord emptyRecord() { return CommCfgRecord{}; }

ConnectionParams defaultParams() {
  ConnectionParams params{};
  netcore::setDefaultParams(params);
  return params;
}

}  // namespace netweave::wizardtest
