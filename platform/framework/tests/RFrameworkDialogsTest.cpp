// The framework's other dialog classes and helpers: labels that notify clicks, the
// tri-state check box, flyover, radio and colour buttons, the picture preview, the
// bitmap background, the start-up window and the text helpers.
#include <algorithm>

#include "FrameworkUIHelpers.h"
#include "RBitmapBackDlg.h"
#include "RBitmapColorButton.h"
#include "RBitmapImage.h"
#include "RBitmapStatic.h"
#include "RFlyoverButton.h"
#include "RIndeterminateCheckBox.h"
#include "RLabelFont.h"
#include "RPreviewCtrl.h"
#include "RStartupWnd.h"
#include "StandaloneFixture.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "win/commctrl.h"

namespace standalone_test {
namespace {

// A dialog that turns what its controls report into lines of text, in order of arrival, so a test
// can compare a whole sequence at once. Three routes lead here: WM_NOTIFY through OnNotify, the
// flyover message, and commands from a range of control ids.
class RDialogsPage : public CDialog {
 public:
  // Tests clear it before a step whose reports they compare exactly, since lines from earlier
  // input stay in it.
  std::vector<std::string> seen;

 protected:
  // Records first and then passes on to the base, so its result stands. The NM_ codes are negative
  // while the header's code is unsigned, hence the casts.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == static_cast<UINT>(NM_CLICK)) seen.push_back("click " + std::to_string(wParam));
    if (header->code == static_cast<UINT>(NM_DBLCLK)) seen.push_back("double click " + std::to_string(wParam));
    return CDialog::OnNotify(wParam, lParam, result);
  }
  afx_msg LRESULT OnFlyover(WPARAM, LPARAM lParam) {
    seen.push_back("flyover " + std::to_string(lParam));
    return 1;
  }
  // TRUE marks the command as handled and ends its routing; FALSE would offer it to further
  // handlers.
  afx_msg BOOL OnClicked(UINT id) {
    seen.push_back("clicked " + std::to_string(id));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

// The range includes both ends, so the check box 1003, the colour button 1007 and the radio
// buttons 1008 and 1009 all reach OnClicked with their own id.
BEGIN_MESSAGE_MAP(RDialogsPage, CDialog)
  ON_MESSAGE(kFlyoverButtonMessage, &RDialogsPage::OnFlyover)
  ON_COMMAND_EX_RANGE(1003, 1009, &RDialogsPage::OnClicked)
END_MESSAGE_MAP()

class RFrameworkDialogsTest : public StandaloneTest {
 protected:
  // The base goes first because the page takes the application's main window as its parent. If
  // Create fails, the test body is skipped but TearDown still runs.
  void SetUp() override {
    StandaloneTest::SetUp();
    ASSERT_TRUE(page.Create(301u, app->m_pMainWnd));
    page.ShowWindow(SW_SHOW);
    win::headless::PumpMessages();
  }
  // The page goes before the base tears down the application that owns its parent. The handle is
  // null when Create failed.
  void TearDown() override {
    if (page.GetSafeHwnd() != nullptr) page.DestroyWindow();
    StandaloneTest::TearDown();
  }
  // Pumping first lets pending paints reach the picture. ZYL_KEEP_PNG, when set, names a directory
  // that receives a copy beyond the temporary one.
  void SavePicture(HWND window, const char* name) {
    win::headless::PumpMessages();
    const std::string png = temporary.File(name);
    EXPECT_TRUE(win::headless::SavePng(window, png.c_str(), true));
    if (const char* keep = getenv("ZYL_KEEP_PNG")) {
      std::filesystem::copy_file(png, std::string(keep) + "/" + name, std::filesystem::copy_options::overwrite_existing);
    }
  }
  // Masks off the top byte, leaving red highest: RSolidColor(255, 0, 0) reads as 0xFF0000.
  static uint32_t Pixel(HWND window, int x, int y) { return win::headless::GetPixel(window, x, y) & 0xFFFFFF; }
  HWND Item(UINT id) { return ::GetDlgItem(page.GetSafeHwnd(), static_cast<int>(id)); }

  RDialogsPage page;
};

// Catches a label that does not notify clicks, or a check box that clicks back into
// the indeterminate state.
TEST_F(RFrameworkDialogsTest, LabelNotifiesClicksAndCheckBoxLeavesIndeterminate) {
  RBitmapStatic label;
  RIndeterminateCheckBox shadow;
  ASSERT_TRUE(label.SubclassDlgItem(1005, &page));
  ASSERT_TRUE(shadow.SubclassDlgItem(1003, &page));
  // A hex escape takes in every hex digit that follows, so the spaces after \xE0 and \xF9 are what
  // end them.
  label.SetText("Citt\xE0 pi\xF9 bella");
  shadow.SetCheck(BST_INDETERMINATE);
  SavePicture(page.GetSafeHwnd(), "etichetta.png");
  win::headless::Click(label.GetSafeHwnd(), 3, 3);
  win::headless::DoubleClick(label.GetSafeHwnd(), 3, 3);
  win::headless::PumpMessages();
  // The double click may add a plain click of its own, so only the first and last lines are fixed.
  // The assertion also keeps front and back off an empty vector.
  ASSERT_GE(page.seen.size(), 2u);
  EXPECT_EQ(page.seen.front(), "click 1005");
  EXPECT_EQ(page.seen.back(), "double click 1005");
  page.seen.clear();
  // From indeterminate the first click checks the box, and later ones only alternate. Pumping
  // inside the loop lets each click take effect before the state is read.
  for (int expected : {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}) {
    win::headless::Click(shadow.GetSafeHwnd(), 4, 4);
    win::headless::PumpMessages();
    EXPECT_EQ(shadow.GetCheck(), expected);
  }
  EXPECT_EQ(page.seen, (std::vector<std::string>{"clicked 1003", "clicked 1003", "clicked 1003"}));
  // The controls are locals and end before TearDown destroys the page, so they let go of their
  // windows here.
  label.UnsubclassWindow();
  shadow.UnsubclassWindow();
}

// Catches a label that draws its text at the left whatever alignment its style gives.
TEST_F(RFrameworkDialogsTest, LabelPlacesItsTextAsItsStyleSays) {
  RBitmapStatic label;
  ASSERT_TRUE(label.SubclassDlgItem(1005, &page));
  // Short text leaves a gap on each side, without which the three alignments would look alike.
  label.SetText("di");
  CRect client;
  label.GetClientRect(&client);
  struct Case {
    DWORD style;
    const char* name;
  } cases[] = {{SS_LEFT, "left"}, {SS_CENTER, "centre"}, {SS_RIGHT, "right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The alignments are values of one field, not separate flags, so the old one must be cleared:
    // SS_CENTER (1) left in beside SS_RIGHT (2) would give 3, which is SS_ICON.
    label.ModifyStyle(SS_TYPEMASK, c.style);
    label.Invalidate();
    page.InvalidateRect(nullptr, TRUE);
    page.UpdateWindow();
    win::headless::PumpMessages();
    // The gaps between the inked columns and the label's sides.
    int first = client.right, last = -1;
    for (int x = 0; x < client.right; ++x)
      for (int y = 0; y < client.bottom; ++y) {
        const uint32_t colour = Pixel(label.GetSafeHwnd(), x, y);
        // Ink is a pixel whose channels sum to less than 288: grey 0x50 gives 240 and counts, grey
        // 0x60 gives 288 and does not.
        if ((colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF) < 3 * 0x60) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    // With no ink found, first stays at the client's right edge and last at -1, so a blank label
    // fails here.
    ASSERT_GE(last, first);
    // In a client 100 wide with its last ink in column 97, the right gap is 100 - 1 - 97 = 2.
    const int left = first, right = client.right - 1 - last;
    if (c.style == SS_LEFT) EXPECT_LE(left, 2);
    if (c.style == SS_CENTER) EXPECT_NEAR(left, right, 2);
    if (c.style == SS_RIGHT) EXPECT_LE(right, 2);
  }
  label.UnsubclassWindow();
}

// Catches a flyover button that tells its bar more than once per entry, or a radio
// button that leaves its neighbour checked.
TEST_F(RFrameworkDialogsTest, FlyoverAndRadioButtons) {
  RFlyoverButton flyover;
  RBitmapRadioButton top, bottom;
  ASSERT_TRUE(flyover.SubclassDlgItem(1006, &page));
  ASSERT_TRUE(top.SubclassDlgItem(1008, &page));
  ASSERT_TRUE(bottom.SubclassDlgItem(1009, &page));
  ASSERT_TRUE(flyover.LoadBitmaps(400, 401, 400, -1, 402));
  ASSERT_TRUE(top.LoadBitmaps(400, 401, 400));
  ASSERT_TRUE(bottom.LoadBitmaps(400, 401, 400));
  win::headless::MouseMove(flyover.GetSafeHwnd(), 3, 3);
  // A second move inside the same button is not a new entry, so one line is expected.
  win::headless::MouseMove(flyover.GetSafeHwnd(), 6, 6);
  win::headless::PumpMessages();
  EXPECT_EQ(page.seen, std::vector<std::string>{"flyover 1"});
  EXPECT_TRUE(flyover.IsHighlighted());
  EXPECT_EQ(Pixel(flyover.GetSafeHwnd(), 10, 10), 0x30A030u);
  flyover.SetButtonStatus(true);
  // Releasing clears both the pressed status and the highlight, although the pointer has not moved
  // away.
  flyover.ReleaseButton();
  EXPECT_FALSE(flyover.IsHighlighted());
  EXPECT_FALSE(flyover.GetButtonStatus());

  top.SetCheck(true);
  page.seen.clear();
  win::headless::Click(bottom.GetSafeHwnd(), 4, 4);
  win::headless::PumpMessages();
  EXPECT_TRUE(bottom.GetCheck());
  EXPECT_FALSE(top.GetCheck());
  // Unchecking the neighbour sends no command of its own; only the clicked button reports.
  EXPECT_EQ(page.seen, std::vector<std::string>{"clicked 1009"});
  SavePicture(page.GetSafeHwnd(), "radio.png");
  EXPECT_EQ(Pixel(bottom.GetSafeHwnd(), 10, 10), 0x202060u);
  flyover.UnsubclassWindow();
  top.UnsubclassWindow();
  bottom.UnsubclassWindow();
}

// Catches a colour button that keeps its colour after the dialog chose another, or
// changes it on cancel.
TEST_F(RFrameworkDialogsTest, ColorButtonTakesTheDialogsChoice) {
  RWinColorBtn button(0);
  ASSERT_TRUE(button.SubclassDlgItem(1007, &page));
  ASSERT_TRUE(button.LoadBitmaps(400, 401, 400, -1));
  button.SetColor(RColor(RSolidColor(0, 0, 0)));
  // The answer must be queued before the click that opens the dialog, because the modal call
  // finishes inside that click's handling. It picks a colour area and then presses OK.
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    win::headless::Click(::GetDlgItem(request.window, 2002), 4, 4);
    win::headless::Click(::GetDlgItem(request.window, IDOK), 4, 4);
    return 0;
  });
  win::headless::Click(button.GetSafeHwnd(), 4, 4);
  win::headless::PumpMessages();
  EXPECT_EQ(button.GetColor().GetSolidColor(), RSolidColor(255, 0, 0));
  EXPECT_EQ(page.seen, std::vector<std::string>{"clicked 1007"});
  SavePicture(page.GetSafeHwnd(), "colore.png");
  EXPECT_EQ(Pixel(button.GetSafeHwnd(), 12, 12), 0xFF0000u);

  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDCANCEL; });
  win::headless::Click(button.GetSafeHwnd(), 4, 4);
  win::headless::PumpMessages();
  EXPECT_EQ(button.GetColor().GetSolidColor(), RSolidColor(255, 0, 0));
  // Still the one line from the accepted choice: a cancelled dialog sends no command.
  EXPECT_EQ(page.seen.size(), 1u);
  button.UnsubclassWindow();
}

// Catches a preview that stretches its picture or draws while drawing is held off.
TEST_F(RFrameworkDialogsTest, PreviewFitsItsPictureAndHoldsOffDrawing) {
  RPreviewCtrl preview;
  ASSERT_TRUE(preview.SubclassDlgItem(1010, &page));
  auto* image = new RBitmapImage;
  image->Initialize(4, 2, 24);
  // One flat colour makes any pixel inside the picture recognisable: 200 is 0xC8, hence 0xC80000
  // below.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image->SetPixelColor(x, y, RSolidColor(200, 0, 0));
  preview.DisableDrawing();
  preview.SetPreviewBitmap(image, true);
  win::headless::PumpMessages();
  CRect client;
  preview.GetClientRect(&client);
  // The rectangle is available while drawing is off. A 4 by 2 picture limited by the width becomes
  // half as high as wide: 100 by 50 in a client 100 wide, give or take a rounded pixel.
  const RIntRect picture = preview.GetPreviewImageRect();
  EXPECT_EQ(picture.right - picture.left, client.Width());
  EXPECT_NEAR(picture.bottom - picture.top, client.Width() / 2, 1);
  preview.EnableDrawing();
  win::headless::PumpMessages();
  EXPECT_EQ(Pixel(preview.GetSafeHwnd(), client.Width() / 2, client.Height() / 2), 0xC80000u);
  // The fitted picture leaves a band above it, so the top row must not show its colour.
  EXPECT_NE(Pixel(preview.GetSafeHwnd(), client.Width() / 2, 1), 0xC80000u);
  SavePicture(page.GetSafeHwnd(), "anteprima.png");
  preview.UnsubclassWindow();
}

class RBackPage : public RBitmapBackDlg {
 public:
  // 302 is the same dialog template that the test passes to Create.
  RBackPage() : RBitmapBackDlg(302, 403, nullptr) {}
};

// Catches a dialog that draws its plain background instead of its bitmap.
TEST_F(RFrameworkDialogsTest, BitmapBackgroundIsTiledBehindTheLabels) {
  RBackPage back;
  ASSERT_TRUE(back.Create(302u, app->m_pMainWnd));
  back.ShowWindow(SW_SHOW);
  SavePicture(back.GetSafeHwnd(), "sfondo.png");
  CRect client;
  back.GetClientRect(&client);
  // Samples the far corner, which the background must reach.
  EXPECT_EQ(Pixel(back.GetSafeHwnd(), client.right - 2, client.bottom - 2), 0xF0E0B0u);
  back.DestroyWindow();
}

// The one label-font rule: 120 tenths of a point when no size string is there, and no
// font at all when no face string is (these tests' resources hold neither).
TEST_F(RFrameworkDialogsTest, LabelFontFallsBackTo12PointsAndNeedsAFace) {
  EXPECT_EQ(framework::LabelFontSize(), 120);
  CFont font;
  EXPECT_FALSE(framework::CreateLabelFont(font));
  EXPECT_EQ(font.GetSafeHandle(), nullptr);
}

// Showing and closing may each be repeated. The calls are not counted: one close ends two shows,
// and a further close does nothing.
TEST_F(RFrameworkDialogsTest, StartupWindowComesAndGoes) {
  RStartupWnd::RenderStartupWindow();
  RStartupWnd::RenderStartupWindow();
  EXPECT_TRUE(RStartupWnd::IsStartupWindowShown());
  RStartupWnd::CloseStartupWindow();
  EXPECT_FALSE(RStartupWnd::IsStartupWindowShown());
  RStartupWnd::CloseStartupWindow();
}

// The text helpers, case by case.
TEST(FrameworkUIHelpersTest, TextHelpers) {
  struct Case {
    const char* text;
    const char* forEdit;
    const char* stripped;
  };
  // For an edit control a lone \n, a lone \r and a \r\n pair each become one \r\n, so existing
  // pairs are not doubled. Stripping joins the lines without putting a space between them.
  for (const Case& c : {Case{"", "", ""}, Case{"uno\ndue", "uno\r\ndue", "unodue"},
                        Case{"a\r\nb\rc", "a\r\nb\r\nc", "abc"}, Case{"\n", "\r\n", ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatStringForEditCtrl(c.text), RMBCString(c.forEdit));
    EXPECT_EQ(StripOutNewlineChars(c.text), RMBCString(c.stripped));
  }
  // These depend on the machine, so only their being usable is checked.
  EXPECT_GT(GetScreenColorDepth(), 0);
  EXPECT_GT(GetScreenResolution().width, 0);
  EXPECT_FALSE(GetDefaultFont().IsEmpty());
}

TEST_F(RFrameworkDialogsTest, ComboBoxFilledFromAList) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &page, 1099));
  combo.AddString("vecchio");
  // The old entry must go, and the empty pieces between the double bars and after the last bar add
  // nothing, leaving three. Index 1 also shows that the list's order is kept.
  ParseAndPutInComboBox("Arial||Città|Times New Roman|", combo);
  ASSERT_EQ(combo.GetCount(), 3);
  CString text;
  combo.GetLBText(1, text);
  EXPECT_EQ(text, "Città");
  RECT before{};
  ::GetWindowRect(Item(1001), &before);
  MoveChildWindows(&page, 0, 10, false);
  RECT after{};
  ::GetWindowRect(Item(1001), &after);
  // Both rectangles are in screen coordinates, but the page itself stays put, so the difference is
  // the child's own move.
  EXPECT_EQ(after.top - before.top, 10);
}

}  // namespace
}  // namespace standalone_test
