// The launcher's own resources, as the insert-disc dialog will be built from them.
#include <gtest/gtest.h>

#include "launcher_resources.h"
#include "win/codepage.h"
#include "win/resource.h"
#include "win/resource_readers.h"

namespace {

using zyl::win::resource::DialogItem;

// The dialog is read back from the resource in binary form and compared field by field; positions
// and sizes are in dialog units, not pixels.
TEST(LauncherResourcesTest, InsertDiscDialogHasTheMessageAndBothButtons) {
  // A null module means the running executable, so the launcher's resources have to be linked into
  // this test program.
  const auto bytes = zyl::win::resource::resource_bytes(nullptr, MAKEINTRESOURCEA(IDD_INSERT_DISC), RT_DIALOG);
  ASSERT_TRUE(bytes);
  const auto dialog = zyl::win::resource::read_dialog(*bytes);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->cx, 186);
  EXPECT_EQ(dialog->cy, 78);
  EXPECT_TRUE(dialog->title.empty());
  const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Masking leaves the template free to carry further style bits.
  EXPECT_EQ(dialog->style & frame, frame);
  ASSERT_TRUE(dialog->font);
  EXPECT_EQ(dialog->font->point_size, 8);
  EXPECT_EQ(win::AnsiFromUtf16(dialog->font->face), "MS Sans Serif");

  // A fatal check, because items 0 to 2 are indexed below.
  ASSERT_EQ(dialog->items.size(), 3u);
  const DialogItem& message = dialog->items[0];
  EXPECT_EQ(message.id, static_cast<uint32_t>(IDC_DISC_MESSAGE));
  EXPECT_TRUE(message.style & SS_NOPREFIX);
  EXPECT_EQ((std::vector<int>{message.x, message.y, message.cx, message.cy}), (std::vector<int>{7, 7, 172, 38}));
  const DialogItem& ok = dialog->items[1];
  EXPECT_EQ(ok.id, static_cast<uint32_t>(IDOK));
  // The low four bits of a button's style hold its type; the rest are flags.
  EXPECT_EQ(ok.style & 0x0F, static_cast<uint32_t>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(win::AnsiFromUtf16(ok.title.text), "OK");
  // The buttons sit centred: 35 units on the left, 50 for each button, 16 between them, and 186 -
  // 151 = 35 on the right.
  EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{35, 57, 50, 14}));
  const DialogItem& cancel = dialog->items[2];
  EXPECT_EQ(cancel.id, static_cast<uint32_t>(IDCANCEL));
  EXPECT_EQ(win::AnsiFromUtf16(cancel.title.text), "Annuler");
  EXPECT_EQ((std::vector<int>{cancel.x, cancel.y, cancel.cx, cancel.cy}), (std::vector<int>{101, 57, 50, 14}));
}

TEST(LauncherResourcesTest, ProgramIconIsNamedIdrMainframe) {
  EXPECT_NE(FindResourceA(nullptr, "IDR_MAINFRAME", RT_GROUP_ICON), nullptr);
}

}  // namespace
