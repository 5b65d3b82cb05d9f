// The new label dialog and the label definition files it leads to: what it accepts
// and refuses, and a file written from it that the picker's list reads back.
#include "RNewLabelDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LabelDefinitionFile.h"
#include "PickerTestSupport.h"
#include "RProjectListInfo.h"
#include "mfc/ModuleState.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;

// The dialog's fields in control order: top, left, pitch across, pitch down, width,
// height, across, down, name.
struct Entry {
  const char* top = "0.5";
  const char* left = "0.1875";
  const char* pitchAcross = "2.75";
  const char* pitchDown = "1";
  const char* width = "2.625";
  const char* height = "1";
  const char* across = "3";
  const char* down = "10";
  const char* name = "Indirizzi \xE8 \xE0 \x80";  // Windows-1252
};

void Fill(HWND dialog, const Entry& entry) {
  const std::pair<int, const char*> fields[] = {
      {1001, entry.top},   {1000, entry.left},   {1002, entry.pitchAcross}, {1003, entry.pitchDown}, {1004, entry.width},
      {1005, entry.height}, {1018, entry.across}, {1019, entry.down},        {1006, entry.name}};
  for (const auto& [id, text] : fields) ::SetDlgItemTextA(dialog, id, text);
}

class NewLabelTest : public testing::Test {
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

  // Runs the dialog with `entry` typed in and OK pressed; `stillOpen` tells whether OK
  // was refused, `focus` the control it left the focus on.
  INT_PTR Run(RNewLabelDlg& dialog, const Entry& entry, bool& stillOpen, int& focus,
              const std::string& picture = "") {
    messages = 0;
    headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind == win::detail::ModalKind::MessageBox) {
        ++messages;
        return IDOK;
      }
      headless::PumpMessages();
      Fill(request.window, entry);
      if (!picture.empty()) {
        headless::PumpMessages();
        const std::string path = picker_test::PictureFolder() + "/" + picture;
        EXPECT_TRUE(headless::SavePng(request.window, path.c_str(), true)) << path;
      }
      ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      headless::PumpMessages();
      stillOpen = ::IsWindow(request.window) && ::IsWindowVisible(request.window);
      focus = ::GetDlgCtrlID(::GetFocus());
      return stillOpen ? IDCANCEL : 0;
    });
    return dialog.DoModal();
  }
  int messages = 0;
  HINSTANCE fPrevious = nullptr;
};

// Catches a limit that lets a value through that the label file cannot hold, or one
// that refuses a value the sheet allows; a refusal keeps the dialog with the control.
TEST_F(NewLabelTest, LimitsOfTheFields) {
  struct Case {
    const char* what;
    Entry entry;
    int refusedControl;  // 0: accepted
  };
  auto with = [](auto change) {
    Entry entry;
    change(entry);
    return entry;
  };
  const Case cases[] = {
      {"a usual sheet", Entry{}, 0},
      {"offsets and pitches of 0", with([](Entry& e) { e.top = e.left = e.pitchAcross = e.pitchDown = "0"; }), 0},
      {"width 0", with([](Entry& e) { e.width = "0"; }), 1004},
      {"smallest width", with([](Entry& e) { e.width = "0.001"; }), 0},
      {"height that no sheet holds", with([](Entry& e) { e.height = "21"; }), 1005},
      {"top offset below the sheet", with([](Entry& e) { e.top = "10"; }), 1001},
      {"negative left offset", with([](Entry& e) { e.left = "-1"; }), 1000},
      {"99 by 99", with([](Entry& e) { e.across = e.down = "99"; }), 0},
      {"100 across", with([](Entry& e) { e.across = "100"; }), 1018},
      {"none down", with([](Entry& e) { e.down = "0"; }), 1019},
      {"not a number", with([](Entry& e) { e.pitchDown = "uno"; }), 1003},
      {"no name", with([](Entry& e) { e.name = ""; }), 1006},
      {"44 characters", with([](Entry& e) { e.name = "Etichetta con un nome lungo quarantaquattro!"; }), 0},
      {"45 characters", with([](Entry& e) { e.name = "Etichetta con un nome lungo quarantacinque ch"; }), 1006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RNewLabelDlg dialog;
    bool stillOpen = false;
    int focus = 0;
    const INT_PTR result = Run(dialog, c.entry, stillOpen, focus);
    if (c.refusedControl == 0) {
      EXPECT_EQ(result, IDOK);
      EXPECT_FALSE(stillOpen);
      EXPECT_TRUE(dialog.GetLabelDefinition().IsValid());
    } else {
      EXPECT_TRUE(stillOpen);
      EXPECT_EQ(focus, c.refusedControl);
      EXPECT_EQ(messages, 1);
    }
  }
}

// Catches a field that lands in the wrong place of the record, a lost accented name,
// or a file the picker's list does not offer back.
TEST_F(NewLabelTest, AFileFromTheDialogIsOfferedWithItsSheet) {
  RNewLabelDlg dialog;
  bool stillOpen = true;
  int focus = 0;
  Entry entry;
  entry.across = "99";
  entry.down = "99";
  ASSERT_EQ(Run(dialog, entry, stillOpen, focus, "new-label.png"), IDOK);
  EXPECT_EQ(dialog.fLaserPaper, BST_CHECKED);
  const std::string folder = picker_test::FreshFolder("NewLabels");
  WriteLabelDefinitionFile(dialog.GetLabelDefinition(), folder + "/Indirizzi.LBL");

  RProjectList list;
  list.AddLabelFiles(folder);
  ASSERT_EQ(list.Count(), 1);
  const RProjInfo& info = list.GetAt(0);
  EXPECT_EQ(info.fProjectType, 43);
  EXPECT_STREQ(info.fDisplayName.GetBuffer(), "Indirizzi \xE8 \xE0 \x80");
  EXPECT_EQ(info.fMaxItemCount, 9801);
  const RSheetLayout& sheet = info.fSheetLayout;
  EXPECT_FLOAT_EQ(sheet.fItemSize.width, 2.625f);
  EXPECT_FLOAT_EQ(sheet.fItemSize.height, 1.0f);
  EXPECT_EQ(sheet.fColumns, 99);
  EXPECT_EQ(sheet.fRows, 99);
  EXPECT_FLOAT_EQ(sheet.fItemPitch.width, 2.75f);
  EXPECT_FLOAT_EQ(sheet.fItemPitch.height, 1.0f);
  EXPECT_FLOAT_EQ(sheet.fFirstItemOffset.x, 0.1875f);
  EXPECT_FLOAT_EQ(sheet.fFirstItemOffset.y, 0.5f);
}

}  // namespace
