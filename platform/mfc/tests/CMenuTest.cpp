#include "mfc/CMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "ctl_resources.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWnd.h"
#include "win/detail/headless.h"

namespace {

constexpr UINT kRecent = 420;
constexpr UINT kRecentMore = 421;

class CMenuHost : public CWnd {
 public:
  int saves = 0;
  int recentUpdates = 0;
  afx_msg void OnUpdateOpen(CCmdUI* ui) { ui->Enable(FALSE); }
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->SetText("Salva &tutto"); }
  afx_msg void OnUpdateGrid(CCmdUI* ui) { ui->SetCheck(1); }
  afx_msg void OnUpdateRuler(CCmdUI* ui) { ui->SetRadio(TRUE); }
  // Puts two items in place of its own, as a list of recent files does.
  afx_msg void OnUpdateRecent(CCmdUI* ui) {
    ++recentUpdates;
    ui->m_pMenu->InsertMenu(ui->m_nIndex + 1, MF_BYPOSITION | MF_STRING, kRecentMore, "2 altro");
  }
  afx_msg void OnSave() { ++saves; }
  afx_msg void OnGrid() {}
  afx_msg void OnRuler() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuHost, CWnd)
  ON_UPDATE_COMMAND_UI(ID_TEST_OPEN, &CMenuHost::OnUpdateOpen)
  ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, &CMenuHost::OnUpdateSave)
  ON_UPDATE_COMMAND_UI(ID_TEST_GRID, &CMenuHost::OnUpdateGrid)
  ON_UPDATE_COMMAND_UI(ID_TEST_RULER, &CMenuHost::OnUpdateRuler)
  ON_UPDATE_COMMAND_UI(kRecent, &CMenuHost::OnUpdateRecent)
  ON_COMMAND(ID_TEST_SAVE, &CMenuHost::OnSave)
  ON_COMMAND(ID_TEST_GRID, &CMenuHost::OnGrid)
  ON_COMMAND(ID_TEST_RULER, &CMenuHost::OnRuler)
END_MESSAGE_MAP()

class CMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(bar.LoadMenu(IDR_TEST_POPUP));
    popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
  }
  void TearDown() override { win::headless::ClearModalAnswers(); }
  void InitPopup() {
    host.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), MAKELPARAM(0, FALSE));
  }
  static void Answer(INT_PTR command) {
    win::headless::QueueModalAnswer([command](const win::detail::ModalRequest&) { return command; });
  }
  CMenuHost host;
  CMenu bar;
  CMenu* popup = nullptr;
};

// Catches temporary menu objects that destroy menus they do not own, a permanent
// object that FromHandle does not find, and texts cut short.
TEST_F(CMenuTest, LoadedMenuAndItsObjects) {
  EXPECT_EQ(CMenu::FromHandle(bar.m_hMenu), &bar);
  EXPECT_EQ(CMenu::FromHandlePermanent(popup->m_hMenu), nullptr);
  CString text;
  EXPECT_EQ(popup->GetMenuString(ID_TEST_SAVE, text, MF_BYCOMMAND), 13);
  EXPECT_EQ(text, "&Salva\tCtrl+S");
  EXPECT_EQ(popup->GetMenuString(999, text, MF_BYCOMMAND), 0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(popup->GetMenuItemID(6), static_cast<UINT>(-1));
  EXPECT_EQ(popup->GetSubMenu(6)->GetMenuItemID(0), static_cast<UINT>(ID_TEST_ZOOM_IN));

  HMENU submenu = popup->m_hMenu;
  CMenu::DeleteTempMap();
  EXPECT_TRUE(IsMenu(submenu));
  HMENU kept = nullptr;
  {
    CMenu owned;
    ASSERT_TRUE(owned.CreatePopupMenu());
    CMenu detached;
    ASSERT_TRUE(detached.CreatePopupMenu());
    EXPECT_FALSE(detached.Attach(owned.m_hMenu));
    kept = detached.Detach();
    submenu = owned.m_hMenu;
  }
  EXPECT_FALSE(IsMenu(submenu));
  EXPECT_TRUE(IsMenu(kept));
  DestroyMenu(kept);
}

// Catches pop-up items that their update handlers do not reach, or that are
// disabled for want of a handler when the window did not ask for it.
TEST_F(CMenuTest, InitMenuPopupUpdatesItemsThroughCmdUI) {
  InitPopup();
  EXPECT_NE(popup->GetMenuState(ID_TEST_OPEN, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(popup->GetMenuState(ID_TEST_GRID, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_NE(popup->GetMenuState(ID_TEST_RULER, MF_BYCOMMAND) & MF_CHECKED, 0u);
  MENUITEMINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  ASSERT_TRUE(popup->GetMenuItemInfo(ID_TEST_RULER, &info));
  EXPECT_NE(info.fType & MFT_RADIOCHECK, 0u);
  CString text;
  popup->GetMenuString(ID_TEST_SAVE, text, MF_BYCOMMAND);
  EXPECT_EQ(text, "Salva &tutto");
  EXPECT_EQ(popup->GetMenuState(ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);

  host.m_bAutoMenuEnable = TRUE;
  InitPopup();
  EXPECT_NE(popup->GetMenuState(ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(popup->GetMenuState(ID_TEST_SAVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(popup->GetMenuState(6, MF_BYPOSITION) & MF_GRAYED, 0u) << "a pop-up is not a command";
}

// Catches an update loop that updates items a handler added, or skips the item
// after them, and the system menu's items touched by the window's handlers.
TEST_F(CMenuTest, HandlersThatAddItemsAndTheSystemMenu) {
  host.m_bAutoMenuEnable = TRUE;
  popup->InsertMenu(0, MF_BYPOSITION | MF_STRING, kRecent, "1 recente");
  InitPopup();
  EXPECT_EQ(host.recentUpdates, 1);
  EXPECT_EQ(popup->GetMenuItemID(1), kRecentMore);
  EXPECT_NE(popup->GetMenuState(ID_TEST_OPEN, MF_BYCOMMAND) & MF_GRAYED, 0u);

  CMenu system;
  ASSERT_TRUE(system.CreatePopupMenu());
  system.AppendMenu(MF_STRING, ID_TEST_UNHANDLED, "Voce");
  host.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system.m_hMenu), MAKELPARAM(0, TRUE));
  EXPECT_EQ(system.GetMenuState(ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// Catches a tracked pop-up whose choice is not returned with TPM_RETURNCMD, that
// lets a disabled item be chosen, or whose command misses the owner's message map.
TEST_F(CMenuTest, TrackPopupMenuChoice) {
  Answer(ID_TEST_GRID);
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 20, 20, &host), ID_TEST_GRID);
  Answer(ID_TEST_OPEN);
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 20, 20, &host), 0);

  Answer(ID_TEST_SAVE);
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 20, 20, &host));
  win::headless::PumpMessages();
  EXPECT_EQ(host.saves, 1);
}

class CSwatchMenu : public CMenu {
 public:
  std::vector<ULONG_PTR> measured;
  std::vector<ULONG_PTR> drawn;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override {
    measured.push_back(measureItem->itemData);
    measureItem->itemWidth = 40;
    measureItem->itemHeight = 20;
  }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override { drawn.push_back(drawItem->itemData); }
};

// Catches owner-drawn menu items whose owner window does not find the menu object
// that holds them.
TEST_F(CMenuTest, OwnerDrawnItemsReachTheirMenu) {
  CSwatchMenu swatches;
  ASSERT_TRUE(swatches.CreatePopupMenu());
  swatches.AppendMenu(MF_OWNERDRAW, 501, reinterpret_cast<LPCSTR>(7));
  swatches.AppendMenu(MF_OWNERDRAW, 502, reinterpret_cast<LPCSTR>(8));
  Answer(502);
  EXPECT_EQ(swatches.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &host), 502);
  EXPECT_EQ(swatches.measured, (std::vector<ULONG_PTR>{7, 8}));
  EXPECT_EQ(swatches.drawn, (std::vector<ULONG_PTR>{7, 8}));
}

}  // namespace
