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

// A grid that keeps what it was asked to draw.
class RRecordingGrid : public RGridCtrlBase {
 public:
  using RGridCtrlBase::RGridCtrlBase;
  struct Drawn {
    int item;
    UINT state;
    CRect cell;
  };
  std::vector<Drawn> drawn;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override {
    drawn.push_back({static_cast<int>(drawItem->itemID), drawItem->itemState, CRect(drawItem->rcItem)});
  }
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override {
    measureItem->itemWidth = 77;
    measureItem->itemHeight = 13;
  }
  std::vector<int> Paint() {
    drawn.clear();
    Invalidate();
    win::headless::PumpMessages();
    std::vector<int> items;
    for (const Drawn& cell : drawn) items.push_back(cell.item);
    return items;
  }
};

SCROLLINFO VerticalBar(HWND window) {
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  ::GetScrollInfo(window, SB_VERT, &info);
  return info;
}

// 100,000 items without a list-box entry each: counted, selected, scrolled by a bar
// over the rows, and only the cells shown are drawn. A grid that adds entries keeps
// counting them, and emptying it empties both.
TEST_F(RFrameworkControlsTest, GridCountsItemsItHasNoEntriesFor) {
  RRecordingGrid grid(kGridStyleFitCells | kGridStyleWholeRows);
  ASSERT_TRUE(grid.SubclassDlgItem(kGrid, &page));
  grid.SizeCellsToClient(2, 2);
  EXPECT_EQ(grid.InitStorage(100000, 0), 100000);
  EXPECT_EQ(grid.GetCount(), 100000);
  EXPECT_EQ(grid.SendMessage(LB_GETCOUNT), 100000);
  EXPECT_EQ(grid.Paint(), (std::vector<int>{0, 1, 2, 3}));
  SCROLLINFO bar = VerticalBar(grid.GetSafeHwnd());
  EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
  EXPECT_EQ(bar.nMax, 49999);
  EXPECT_EQ(bar.nPage, 2u);
  // The bar takes its width from the client area: the cells fit what is left.
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(grid.GetCellSize().cx, client.Width() / 2);

  EXPECT_EQ(grid.SetCurSel(99999), 99999);
  EXPECT_EQ(grid.SendMessage(LB_GETCURSEL), 99999);
  EXPECT_EQ(grid.GetTopIndex(), 99996);
  EXPECT_EQ(VerticalBar(grid.GetSafeHwnd()).nPos, 49998);
  EXPECT_EQ(grid.Paint(), (std::vector<int>{99996, 99997, 99998, 99999}));
  grid.SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(grid.GetTopIndex(), 0);
  EXPECT_EQ(grid.InitStorage(-1, 0), LB_ERRSPACE);

  grid.ResetContent();
  EXPECT_EQ(grid.GetCount(), 0);
  EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
  for (const char* name : {"uno", "due", "tre"}) grid.AddString(name);
  EXPECT_EQ(grid.GetCount(), 3);
  EXPECT_EQ(grid.Paint(), (std::vector<int>{0, 1, 2}));
  grid.UnsubclassWindow();
}

// Whole rows only, or a part-shown row too; measured cells when they are not fitted
// to the client.
TEST_F(RFrameworkControlsTest, GridStyleDecidesRowsAndCellSizes) {
  struct Case {
    uint32_t style;
    size_t cellsDrawn;
  };
  for (const Case& c : {Case{kGridStyleWholeRows, 2}, Case{0, 4}}) {
    RRecordingGrid grid(c.style);
    ASSERT_TRUE(grid.SubclassDlgItem(kGrid, &page));
    CRect client;
    grid.GetClientRect(&client);
    grid.SizeCellsToClient(2, 1);
    // One and a half rows fit.
    grid.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() * 3 / 2, SWP_NOMOVE | SWP_NOZORDER);
    grid.InitStorage(6, 0);
    EXPECT_EQ(grid.Paint().size(), c.cellsDrawn) << c.style;
    grid.UnsubclassWindow();
  }
  RRecordingGrid list(0);
  ASSERT_TRUE(list.SubclassDlgItem(kGrid, &page));
  list.InitStorage(3, 0);
  list.UpdateMetrics();
  EXPECT_EQ(list.GetCellSize(), CSize(77, 13));
  list.UnsubclassWindow();
}

// The cell of the selection (of the top item without one) is drawn with the focus
// while the grid has it, and without it once the focus goes.
TEST_F(RFrameworkControlsTest, GridPassesTheFocusToItsCell) {
  RRecordingGrid grid;
  ASSERT_TRUE(grid.SubclassDlgItem(kGrid, &page));
  grid.SizeCellsToClient(3, 2);
  grid.InitStorage(5, 0);
  const auto focused = [&grid] {
    std::vector<int> items;
    for (const auto& cell : grid.drawn)
      if (cell.state & ODS_FOCUS) items.push_back(cell.item);
    return items;
  };
  grid.SetFocus();
  grid.Paint();
  EXPECT_EQ(focused(), std::vector<int>{0});
  grid.SetCurSel(4);
  grid.Paint();
  EXPECT_EQ(focused(), std::vector<int>{4});
  ::SetFocus(page.GetDlgItem(kOtherButton)->GetSafeHwnd());
  grid.Paint();
  EXPECT_TRUE(focused().empty());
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

// Catches a gradient style or angle drawn other than it reads (colours sampled over the
// area it fills), and a start gradient whose colours, style or angle the palette loses.
TEST(PaletteGradientTest, StylesAndAnglesAsTheyFillAndAsTheyStart) {
  using Palette = RWinColorPaletteDlgEx;
  const RSolidColor red(255, 0, 0), blue(0, 0, 255);
  struct Case {
    int style, angle;
    RRealPoint point;
    RSolidColor expected;
  } cases[] = {
      {Palette::kLinear, 0, {1, 50}, red},           {Palette::kLinear, 0, {99, 50}, blue},
      {Palette::kLinear, 5, {50, 99}, red},          {Palette::kLinear, 5, {50, 1}, blue},
      {Palette::kLinear, 10, {1, 50}, blue},         {Palette::kLinearMirrored, 0, {1, 50}, red},
      {Palette::kLinearMirrored, 0, {50, 50}, blue}, {Palette::kLinearMirrored, 0, {99, 50}, red},
      {Palette::kRadial, 3, {50, 50}, red},          {Palette::kRadial, 3, {0, 0}, blue},
      {Palette::kRadialMirrored, 0, {75, 75}, blue}, {Palette::kRadialMirrored, 0, {100, 100}, red},
      {Palette::kSquare, 0, {50, 50}, red},          {Palette::kSquare, 0, {50, 0}, blue},
      {Palette::kSquareMirrored, 0, {75, 50}, blue}, {Palette::kSquareMirrored, 0, {100, 50}, red},
      {Palette::kHighlight, 0, {75, 50}, red},       {Palette::kHighlight, 0, {0, 0}, blue},
      {Palette::kHighlightMirrored, 5, {50, 25}, red},
  };
  const RRealRect area(0, 0, 100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " angle " << c.angle << " at " << c.point.x << ","
                                    << c.point.y);
    const RSolidColor at = Palette::MakeGradient(red, blue, c.style, c.angle).FittedTo(area).GetColorAt(c.point);
    EXPECT_NEAR(at.GetRed(), c.expected.GetRed(), 8);
    EXPECT_NEAR(at.GetBlue(), c.expected.GetBlue(), 8);
  }
  for (int style = 0; style < Palette::kGradientStyleCount; ++style) {
    for (int angle : {0, 4, 10}) {
      SCOPED_TRACE(testing::Message() << "style " << style << " angle " << angle);
      const RColor gradient = Palette::MakeGradient(RSolidColor(0, 160, 0), RSolidColor(255, 255, 0), style, angle);
      Palette palette;
      palette.SetStartColor(gradient);
      EXPECT_EQ(palette.GetGradientStyle(), style);
      EXPECT_EQ(palette.GetGradientAngle(), angle);
      EXPECT_EQ(palette.GetGradient(), gradient);
      EXPECT_EQ(palette.GetSelectedColor(), gradient);
    }
  }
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
