// The list of project types and the orientation dialog it leads to.
#include "CSelectProjectDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "PickerTestSupport.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/ModuleState.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;

// Points the framework at the resource library for the length of a test. The resource handle and
// the modal handler outlive a single test, so TearDown puts the first back and clears the second.
class SelectProjectTest : public testing::Test {
 protected:
  void SetUp() override {
    HMODULE resource = picker_test::UseApplicationFolder();
    fPrevious = AfxGetResourceHandle();
    AfxSetResourceHandle(resource);
    headless::ClearModalAnswers();
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    AfxSetResourceHandle(fPrevious);
  }
  HINSTANCE fPrevious = nullptr;
};

// Sends the dialog the command that a click on its OK button would send, then pumps the messages
// that this leaves waiting.
void ClickOk(HWND dialog) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  headless::PumpMessages();
}

// Pumps first, so that pending painting is in the picture.
void SavePicture(HWND dialog, const char* name) {
  headless::PumpMessages();
  const std::string path = picker_test::PictureFolder() + "/" + name;
  EXPECT_TRUE(headless::SavePng(dialog, path.c_str(), true)) << path;
}

// Catches a record other than the one listed at the chosen line, or the orientation
// dialog's choice lost.
TEST_F(SelectProjectTest, ChosenTypeWithOrientationAndPaper) {
  CSelectProjectDialog dialog(GetProjectTypeList(), {});
  int listed = 0;
  EProjType thirdType = -1;
  int presetSeen = -1;
  // Both dialogs come to this one handler. The list control 1012 tells the first from the second,
  // and message boxes are answered with OK.
  headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    HWND list = ::GetDlgItem(request.window, 1012);
    if (list) {
      listed = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
      ::SendMessageA(list, LB_SETCURSEL, 2, 0);
      SavePicture(request.window, "select-project.png");
      ClickOk(request.window);
      return 0;
    }
    // The preset is read before the test overwrites it with 5, so it can be compared with the
    // chosen record's fPairedValue below.
    presetSeen = static_cast<int>(::SendMessageA(::GetDlgItem(request.window, 1015), CB_GETCURSEL, 0, 0));
    ::SendMessageA(::GetDlgItem(request.window, 1013), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageA(::GetDlgItem(request.window, 1014), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageA(::GetDlgItem(request.window, 1015), CB_SETCURSEL, 5, 0);
    SavePicture(request.window, "select-project-orientation.png");
    ClickOk(request.window);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.HasProject(), 1);
  RProjectParams params;
  dialog.GetProjectParams(params);
  int visible = 0;
  const RProjectTypeList& types = GetProjectTypeList();
  for (int32_t i = 0; i < types.Count(); ++i)
    if (!types.GetAt(i).IsHidden() && types.GetAt(i).fProjectType < RProjInfo::GetProjectTypeCount()) {
      if (visible == 2) thirdType = types.GetAt(i).fProjectType;
      ++visible;
    }
  EXPECT_EQ(listed, visible);
  EXPECT_EQ(params.fProjectType, thirdType);
  EXPECT_EQ(presetSeen, GetProjectTypeList().FindByType(thirdType).fPairedValue);
  EXPECT_EQ(params.fOrientation, 1);
  EXPECT_EQ(params.fPaperSize, 5);
}

// Catches OK on an empty list choosing a record that is not there.
TEST_F(SelectProjectTest, OkOnAnEmptyListDoesNothing) {
  RProjectTypeList empty;
  CSelectProjectDialog dialog(empty, {});
  bool stillOpen = false;
  headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    ClickOk(request.window);
    // Looked at right after the click, while the modal call is still running; the IDCANCEL below
    // then ends the dialog.
    stillOpen = ::IsWindow(request.window) && ::IsWindowVisible(request.window);
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dialog.HasProject(), 0);
}

}  // namespace
