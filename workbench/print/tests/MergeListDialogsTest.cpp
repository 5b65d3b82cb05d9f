// The list-kind and field dialogs, run modally through the headless display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RAddressMergeData.h"
#include "RCustomMergeData.h"
#include "RSelectListFieldDialog.h"
#include "RSelectListTypeDialog.h"
#include "win/constants.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/temporary_folder.h"

namespace {

class MergeListDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { win::headless::ClearModalAnswers(); }
  void TearDown() override { win::headless::ClearModalAnswers(); }

  // Answers the next dialog with `act`, which gets the dialog window.
  template <class Act>
  void Answer(Act act) {
    win::headless::QueueModalAnswer([act](const win::detail::ModalRequest& request) -> INT_PTR {
      act(request.window);
      return 0;
    });
  }

  static std::string ItemText(HWND list, int row) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
  }
};

// Catches the radio group mapped to the wrong list kind, both ways.
TEST_F(MergeListDialogsTest, ListTypeDialogMapsItsRadioButtons) {
  zyl::testing::TemporaryFolder folder;
  Answer([&](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1003, BM_GETCHECK, 0, 0), BST_CHECKED);
    win::headless::SavePng(dialog, folder.File("list-type.png").c_str(), true);
    win::headless::Click(GetDlgItem(dialog, 1004), 5, 5);
    win::headless::Click(GetDlgItem(dialog, IDOK), 5, 5);
  });
  RSelectListTypeDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_ListType, 2);
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR")) {
    std::filesystem::copy_file(folder.File("list-type.png"), std::string(keep) + "/list-type.png",
                               std::filesystem::copy_options::overwrite_existing);
  }

  Answer([](HWND dialog) { win::headless::Click(GetDlgItem(dialog, IDCANCEL), 5, 5); });
  RSelectListTypeDialog cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_ListType, 1);
}

// Catches captions missing from the rows, and a double click that does not choose.
TEST_F(MergeListDialogsTest, AddressFieldDialogChoosesByDoubleClick) {
  RAddressMergeData list;
  std::vector<std::string> rows;
  Answer([&](HWND dialog) {
    HWND box = GetDlgItem(dialog, RSelectListFieldDialog::kListBoxId);
    const int count = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) rows.push_back(ItemText(box, row));
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 0);
    RECT item{};
    SendMessageA(box, LB_GETITEMRECT, 10, reinterpret_cast<LPARAM>(&item));
    win::headless::DoubleClick(box, item.left + 3, item.top + 2);
  });
  RArray<unsigned char> codes;
  ASSERT_TRUE(list.ChooseField(codes));
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "<<Nome>>");
  EXPECT_EQ(rows[10], "<<Indirizzo completo>>");
  EXPECT_EQ(codes.Count(), 12);  // the whole-address codes, not the code 11
  EXPECT_EQ(codes[0], 1);
}

TEST_F(MergeListDialogsTest, CustomFieldDialogOkAndCancel) {
  RCustomMergeData list;
  Answer([](HWND dialog) {
    SendDlgItemMessageA(dialog, RSelectListFieldDialog::kListBoxId, LB_SETCURSEL, 4, 0);
    win::headless::Click(GetDlgItem(dialog, IDOK), 5, 5);
  });
  RArray<unsigned char> codes;
  ASSERT_TRUE(list.ChooseField(codes));
  ASSERT_EQ(codes.Count(), 1);
  EXPECT_EQ(codes[0], 5);

  Answer([](HWND dialog) { win::headless::Click(GetDlgItem(dialog, IDCANCEL), 5, 5); });
  EXPECT_FALSE(list.ChooseField(codes));
  EXPECT_EQ(codes.Count(), 0);
}

}  // namespace
