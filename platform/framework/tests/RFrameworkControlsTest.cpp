// The framework's dialog controls on a page driven by the pointer and keys: the bitmap
// button's current-button message, the grid's selection and notifications, and the
// colour dialog returning the colour chosen in it.
#include "RBitmapButton.h"
#include "RGridCtrlBase.h"
#include "RWinColorDlg.h"
#include "RWinColorPaletteDlgEx.h"
#include "StandaloneFixture.h"
#include "mfc/CDialog.h"

namespace standalone_test {
namespace {

constexpr UINT kGroupButton = 1001;
constexpr UINT kGrid = 1002;
constexpr UINT kOtherButton = 1004;

class RControlsPage : public CDialog {
 public:
  std::vector<HWND> current;
  std::vector<UINT> gridNotifications;

 protected:
  afx_msg LRESULT OnCurrentButton(WPARAM wParam, LPARAM) {
    current.push_back(reinterpret_cast<HWND>(wParam));
    return 0;
  }
  afx_msg void OnGridSelection() { gridNotifications.push_back(kGridSelectionChanged); }
  afx_msg void OnGridDoubleClick() { gridNotifications.push_back(kGridDoubleClicked); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RControlsPage, CDialog)
  ON_MESSAGE(kBitmapButtonCurrent, &RControlsPage::OnCurrentButton)
  ON_CONTROL(kGridSelectionChanged, kGrid, &RControlsPage::OnGridSelection)
  ON_CONTROL(kGridDoubleClicked, kGrid, &RControlsPage::OnGridDoubleClick)
END_MESSAGE_MAP()

class RFrameworkControlsTest : public StandaloneTest {
 protected:
  void SetUp() override {
    StandaloneTest::SetUp();
    ASSERT_TRUE(page.Create(301u, app->m_pMainWnd));
    page.ShowWindow(SW_SHOW);
    win::headless::PumpMessages();
  }
  void TearDown() override {
    if (page.GetSafeHwnd() != nullptr) page.DestroyWindow();
    StandaloneTest::TearDown();
  }
  void SavePicture(HWND window, const char* name) {
    win::headless::PumpMessages();
    const std::string png = temporary.File(name);
    EXPECT_TRUE(win::headless::SavePng(window, png.c_str(), true));
    if (const char* keep = getenv("ZYL_KEEP_PNG")) {
      std::filesystem::copy_file(png, std::string(keep) + "/" + name, std::filesystem::copy_options::overwrite_existing);
    }
  }
  static uint32_t Pixel(HWND window, int x, int y) { return win::headless::GetPixel(window, x, y) & 0xFFFFFF; }

  RControlsPage page;
};

// Catches a button that does not say when it becomes current, says it again while the
// pointer stays on it, or does not draw its bitmap.
TEST_F(RFrameworkControlsTest, BitmapButtonTellsItsPageWhenItBecomesCurrent) {
  RBitmapButton group, other;
  ASSERT_TRUE(group.SubclassDlgItem(kGroupButton, &page));
  ASSERT_TRUE(other.SubclassDlgItem(kOtherButton, &page));
  ASSERT_TRUE(group.LoadBitmaps(400, 401, 402, -1, -1));
  ASSERT_TRUE(other.LoadBitmaps(400, 401, 402, -1, -1));
  group.SizeToContent();
  other.SizeToContent();
  group.Invalidate();
  SavePicture(page.GetSafeHwnd(), "pulsanti.png");
  EXPECT_EQ(Pixel(other.GetSafeHwnd(), 10, 10), 0x4060C0u);

  win::headless::MouseMove(group.GetSafeHwnd(), 5, 5);
  win::headless::MouseMove(group.GetSafeHwnd(), 8, 6);
  win::headless::PumpMessages();
  ASSERT_EQ(page.current, std::vector<HWND>{group.GetSafeHwnd()});
  win::headless::MouseMove(other.GetSafeHwnd(), 5, 5);
  win::headless::PumpMessages();
  EXPECT_EQ(page.current, (std::vector<HWND>{group.GetSafeHwnd(), other.GetSafeHwnd()}));
  other.SetFocus();
  group.SetFocus();
  win::headless::PumpMessages();
  EXPECT_EQ(page.current.back(), group.GetSafeHwnd());
  EXPECT_EQ(Pixel(group.GetSafeHwnd(), 10, 10), 0x30A030u);
  group.UnsubclassWindow();
  other.UnsubclassWindow();
}

// Clicks, a double click and keys on a grid of three columns: the cell under the
// pointer is selected and the page told, in order; out-of-range selections clear.
TEST_F(RFrameworkControlsTest, GridSelectsByClickDoubleClickAndKeys) {
  RGridCtrlBase grid;
  ASSERT_TRUE(grid.SubclassDlgItem(kGrid, &page));
  grid.SizeCellsToClient(3, 2);
  for (const char* name : {"uno", "due", "tre", "quattro", "cinque", "sei", "sette"}) grid.AddString(name);
  const CSize cell = grid.GetCellSize();
  ASSERT_GT(cell.cx, 0);

  win::headless::Click(grid.GetSafeHwnd(), cell.cx + cell.cx / 2, cell.cy + cell.cy / 2);
  win::headless::PumpMessages();
  EXPECT_EQ(grid.GetCurSel(), 4);
  win::headless::DoubleClick(grid.GetSafeHwnd(), 2 * cell.cx + 2, 2);
  win::headless::PumpMessages();
  EXPECT_EQ(grid.GetCurSel(), 2);
  EXPECT_EQ(page.gridNotifications, (std::vector<UINT>{kGridSelectionChanged, kGridSelectionChanged, kGridDoubleClicked}));
  win::headless::Key(VK_DOWN);
  win::headless::PumpMessages();
  EXPECT_EQ(grid.GetCurSel(), 5);
  SavePicture(page.GetSafeHwnd(), "griglia.png");
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t highlightPixel = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  EXPECT_EQ(Pixel(grid.GetSafeHwnd(), 2 * cell.cx + 2, cell.cy + 2), highlightPixel);
  EXPECT_NE(Pixel(grid.GetSafeHwnd(), 2, 2), highlightPixel);

  EXPECT_EQ(grid.SetCurSel(-1), -1);
  EXPECT_EQ(grid.GetCurSel(), -1);
  EXPECT_EQ(grid.SetCurSel(99), -1);
  EXPECT_EQ(grid.GetCurSel(), -1);
  grid.UnsubclassWindow();
}

// The framework's palette answers when the program gives no dialog: OK returns the
// area clicked and keeps it as recent; Cancel leaves the start colour.
TEST_F(RFrameworkControlsTest, ColorDialogReturnsTheChosenColour) {
  RWinColorDlg dialog(&page, 0);
  dialog.SetColor(RColor(RSolidColor(255, 255, 255)));
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    win::headless::Click(::GetDlgItem(request.window, 2004), 4, 4);
    win::headless::Click(::GetDlgItem(request.window, IDOK), 4, 4);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(dialog.IsSelectedColorSolid());
  EXPECT_EQ(dialog.SelectedColor().GetSolidColor(), RSolidColor(0, 0, 255));
  ASSERT_FALSE(RWinColorPaletteDlgEx::GetRecentColors().empty());
  EXPECT_EQ(RWinColorPaletteDlgEx::GetRecentColors().front().GetSolidColor(), RSolidColor(0, 0, 255));

  RWinColorDlg cancelled(&page, 0);
  cancelled.SetColor(RColor(RSolidColor(255, 255, 255)));
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    win::headless::Click(::GetDlgItem(request.window, 2002), 4, 4);
    return IDCANCEL;
  });
  EXPECT_EQ(cancelled.DoModal(), 2);
  EXPECT_EQ(cancelled.SelectedColor().GetSolidColor(), RSolidColor(255, 255, 255));
}

// A program's colour interface, answering with a fixed colour.
class RProgramColorDialog : public RColorDialogInterfaceImp {
 public:
  int DoModal(CWnd*, uint32_t flags) override {
    lastFlags = flags;
    SetColor(RColor(RSolidColor(10, 20, 30)));
    return 1;
  }
  static uint32_t lastFlags;
};
uint32_t RProgramColorDialog::lastFlags = 0;

bool ProgramFactory(uint32_t id, void** result) {
  auto* dialog = new RProgramColorDialog;
  if (!dialog->QueryInterface(id, result)) {
    delete dialog;
    return false;
  }
  return true;
}

// Catches a colour dialog that ignores the program's factory or its refusal.
TEST_F(RFrameworkControlsTest, ColorDialogGoesThroughTheProgramsFactory) {
  app->GetGlobals().m_pColorDialogFactory = ProgramFactory;
  {
    RWinColorDlg dialog(&page, 5);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(RProgramColorDialog::lastFlags, 5u);
    EXPECT_EQ(dialog.SelectedColor().GetSolidColor(), RSolidColor(10, 20, 30));
  }
  app->GetGlobals().m_pColorDialogFactory = [](uint32_t, void**) { return false; };
  RWinColorDlg refused(&page, 4);
  EXPECT_EQ(refused.DoModal(), 2);
  app->GetGlobals().m_pColorDialogFactory = nullptr;
}

}  // namespace
}  // namespace standalone_test
