/*
 * Checks the CWnd helpers that reach child controls by id, and the CCmdUI path from an update
 * handler to a control. The tests create real edit and button children under a host window and
 * read the results back from them. In the second test DoUpdate sends the command id through the
 * host's message map, and the handler's settings land on the window held in m_pOther.
 */
#include <gtest/gtest.h>

#include "mfc/CCmdUI.h"
#include "mfc/CWnd.h"
#include "test_text.h"
#include "win/controls.h"

namespace {

class CHost : public CWnd {
 public:
  int check = 1;
  BOOL enable = FALSE;
  // Reads the fields anew on each update, so a test changes them and calls DoUpdate again to see
  // the control follow.
  afx_msg void OnUpdateOption(CCmdUI* ui) {
    ui->SetCheck(check);
    ui->Enable(enable);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
  ON_UPDATE_COMMAND_UI(11, &CHost::OnUpdateOption)
END_MESSAGE_MAP()

HWND Child(CWnd& parent, const char* className, DWORD style, int id) {
  // For a child window the menu argument carries the control id, hence the cast.
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20, parent.m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// Catches item helpers that address the wrong child or lose accented text.
TEST(CWndDialogItemsTest, TextNumbersAndButtons) {
  CHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  ASSERT_NE(Child(host, "Edit", 0, 10), nullptr);
  ASSERT_NE(Child(host, "Button", BS_AUTOCHECKBOX, 11), nullptr);
  for (int id = 20; id <= 22; ++id) ASSERT_NE(Child(host, "Button", BS_AUTORADIOBUTTON, id), nullptr);

  host.SetDlgItemText(10, A("Perché è così").c_str());
  CString text;
  // Thirteen characters give a length of 13 because each accented letter takes one byte; in UTF-8
  // it would be 16.
  EXPECT_EQ(host.GetDlgItemText(10, text), 13);
  EXPECT_EQ(text.Bytes(), A("Perché è così"));
  // A missing control yields 0 and also empties the string, so text from the earlier call doesn't
  // linger.
  EXPECT_EQ(host.GetDlgItemText(99, text), 0);
  EXPECT_TRUE(text.IsEmpty());

  host.SetDlgItemInt(10, static_cast<UINT>(-42));
  BOOL translated = FALSE;
  // As a UINT, -42 travels as 4294967254, and the cast back to int restores it.
  EXPECT_EQ(static_cast<int>(host.GetDlgItemInt(10, &translated)), -42);
  EXPECT_TRUE(translated);

  // Zero means no button in the range is checked, which works because no id here is 0.
  EXPECT_EQ(host.GetCheckedRadioButton(20, 22), 0);
  host.CheckRadioButton(20, 22, 21);
  EXPECT_EQ(host.GetCheckedRadioButton(20, 22), 21);
  host.CheckDlgButton(11, BST_CHECKED);
  EXPECT_EQ(host.IsDlgButtonChecked(11), static_cast<UINT>(BST_CHECKED));
}

// Catches update handlers whose check and enable state never reach the control.
TEST(CWndDialogItemsTest, CmdUiActsOnItsWindow) {
  CHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  HWND box = Child(host, "Button", BS_AUTOCHECKBOX, 11);
  HWND edit = Child(host, "Edit", 0, 12);
  CCmdUI ui;
  ui.m_nID = 11;
  ui.m_pOther = CWnd::FromHandle(box);
  EXPECT_TRUE(ui.DoUpdate(&host, TRUE));
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(box));

  // Both values flip, so neither result can be left over from the first update.
  host.check = 0;
  host.enable = TRUE;
  ui.DoUpdate(&host, TRUE);
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(IsWindowEnabled(box));

  CCmdUI other;  // an edit has no check; text goes to any window
  other.m_nID = 12;
  other.m_pOther = CWnd::FromHandle(edit);
  other.SetCheck(1);
  other.SetText("nuovo");
  char buffer[16] = {};
  GetWindowTextA(edit, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "nuovo");
  EXPECT_TRUE(other.DoUpdate(&host, TRUE) == FALSE);  // no handler, no command: disabled
  EXPECT_FALSE(IsWindowEnabled(edit));
  // FromHandle made temporary objects for the box and the edit. This frees them, so m_pOther in ui
  // and other must not be used afterwards.
  CWnd::DeleteTempMap();
}

}  // namespace
