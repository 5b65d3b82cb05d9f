// The browsers' labels in their label font, with the program's own faces: each
// label's text is drawn whole inside its control, neither cut nor spilling over.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "RBackdropBrowserDlg.h"
#include "RBordersBrowser.h"
#include "RFrameBrowserDlg.h"
#include "RLinesBrowser.h"
#include "win/module.h"

using namespace art_test;

namespace {

// Measures where the text of the browsers' labels is really drawn and compares that with the
// labels' own rectangles. Each test opens a browser through Run and hands its label ids to
// ExpectLabelsInside, which takes them one at a time. TextInk enlarges the control, draws the
// dialog with and without the text and boxes the pixels that differ; PlaceOf gives the rectangle
// to hold them against, in the same client coordinates. TextInk puts the dialog back afterwards,
// so the next label is measured in the original layout.
constexpr int kRoom = 300;

// The box follows RECT: right and bottom lie one past the last changed pixel. With a count of 0
// the box is inverted and means nothing.
struct Ink {
  RECT box{};
  int count = 0;
};

// Where the dialog's pixels change when the control's text goes, with the control
// given room to spare: right and down, and up as much for text centred in its height.
// The other controls are hidden meanwhile, so that none covers what spills over.
Ink TextInk(HWND dialog, int id, bool centredInHeight) {
  HWND control = ::GetDlgItem(dialog, id);
  // Only children visible now are noted, so that those hidden from the start stay hidden when the
  // rest are shown again.
  std::vector<HWND> hidden;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (child != control && ::IsWindowVisible(child)) hidden.push_back(child);
  for (HWND child : hidden) ::ShowWindow(child, SW_HIDE);
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  // Text centred in its height moves when only the bottom grows, so the control grows equally both
  // ways. At top 100 and height 20 it goes to top -200 and height 620, and the centre stays at
  // 110. Other text keeps its top, and the room is added below.
  const int above = centredInHeight ? kRoom : 0;
  ::SetWindowPos(control, nullptr, place.left, place.top - above, place.right - place.left + kRoom,
                 place.bottom - place.top + kRoom + above, SWP_NOZORDER | SWP_NOACTIVATE);
  // Redraws everything at once and empties the message queue before reading, so the pixels show
  // the text as it is now. The check inside is an EXPECT because ASSERT cannot be used where a
  // value is returned.
  auto pixels = [&] {
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    std::vector<uint32_t> read;
    int width = 0, height = 0;
    EXPECT_TRUE(headless::ReadPixels(dialog, read, width, height));
    return std::make_pair(read, width);
  };
  // Kept so that the label can be given its text back after the empty drawing.
  char text[256] = {};
  ::GetWindowTextA(control, text, sizeof text);
  const auto [with, width] = pixels();
  ::SetWindowTextA(control, "");
  const auto without = pixels().first;
  ::SetWindowTextA(control, text);
  ::SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // SW_SHOWNA shows the controls without activating them.
  for (HWND child : hidden) ::ShowWindow(child, SW_SHOWNA);
  ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  headless::PumpMessages();

  Ink ink;
  // Starts inverted, beyond any pixel on the left and top and before any on the right and bottom,
  // so the first differing pixel sets all four sides.
  ink.box = RECT{width, static_cast<LONG>(with.size()), -1, -1};
  for (size_t i = 0; i < with.size() && i < without.size(); ++i) {
    if (with[i] == without[i]) continue;
    // Pixels run row by row: with a width of 400, index 1205 is x 5, y 3, and alone would give a
    // box from (5, 3) to (6, 4).
    const LONG x = static_cast<LONG>(i % size_t(width)), y = static_cast<LONG>(i / size_t(width));
    ink.box = RECT{std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
                   std::max(ink.box.bottom, y + 1)};
    ++ink.count;
  }
  return ink;
}

// The control's rectangle in the dialog's client coordinates; the two points mapped are its
// corners.
RECT PlaceOf(HWND dialog, int id) {
  RECT place{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &place);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

class BrowserLabelsTest : public BrowserTest {
 protected:
  // Adds the program's faces to the base set-up, since a substitute font would have other widths
  // and heights, and gives each kind of browser a collection with one item.
  void SetUp() override {
    BrowserTest::SetUp();
    // The program's faces, "Techno Normal" among them.
    zyl::win::set_program_folder_for_testing(ZYL_TEST_APP_DIR);
    AddCollection("Frames", "collection 901\ntype frame\ndate 01152001\ncategory CTGR 100 1 Classiche\n"
                            "item name=Betulla; id=42; category=100; kind=11; picture=frame classic\n");
    AddCollection("Backdrops", "collection 801\ntype backdrop\ndate 01152001\ncategory CTPO 100 1 Stagioni\n"
                               "item name=Acero; id=11; category=100; backdrop=1; class=7; kind=3; "
                               "graphic=Quadretti\n");
    AddCollection("Borders", "collection 802\ntype border\ndate 01152001\ncategory CTBR 100 1 Classici\n"
                             "item name=Cuori; id=21; category=100; graphic=Bordo di cuori\n");
    AddCollection("Lines", "collection 803\ntype line\ndate 01152001\ncategory CTLN 100 1 Classici\n"
                           "item name=Cuori; id=31; category=100; graphic=Linea di cuori\n");
  }
  void TearDown() override {
    // The folder is no member of the fixture, so it would otherwise outlast the test.
    zyl::win::set_program_folder_for_testing(nullptr);
    BrowserTest::TearDown();
  }

  // The flag tells TextInk which way to make room: true for text centred in the control's height,
  // false for text that starts at the top.
  struct Label {
    int id;
    bool centredInHeight;  // a radio button's text
  };
  void ExpectLabelsInside(HWND dialog, const std::vector<Label>& labels) {
    for (const Label& label : labels) {
      SCOPED_TRACE(label.id);
      const RECT place = PlaceOf(dialog, label.id);
      const Ink ink = TextInk(dialog, label.id, label.centredInHeight);
      // Must come before the comparisons: the inverted box of a text that draws nothing, with
      // right and bottom at -1, could pass all four. It also ends the loop, leaving later labels
      // unmeasured.
      ASSERT_GT(ink.count, 0) << "the text draws nothing";
      EXPECT_GE(ink.box.left, place.left);
      EXPECT_GE(ink.box.top, place.top);
      // Equality passes because both edges are exclusive: ink in the control's last column is
      // still inside.
      EXPECT_LE(ink.box.right, place.right) << "wider than its control by " << ink.box.right - place.right;
      EXPECT_LE(ink.box.bottom, place.bottom) << "taller than its control by " << ink.box.bottom - place.bottom;
    }
  }
};

// Catches a label font whose face is wider or taller than the labels were laid out for:
// "Tipo anteprima:" wrapped onto a line that is cut off, or a preview type's name cut.
TEST_F(BrowserLabelsTest, FrameBrowserLabelsFitTheirControls) {
  RFrameBrowserDlg browser(&m_Owner, nullptr);
  Run(browser, [&](HWND dialog) {
    SaveLook(dialog, "frame_browser_labels.png");
    // In this browser the radio buttons draw their own names, so they are measured themselves, as
    // centred text.
    ExpectLabelsInside(dialog, {{RFrameBrowserDlg::kPreviewLabelId, false},
                                {RFrameBrowserDlg::kOverviewId, true},
                                {RFrameBrowserDlg::kEnlargeId, true}});
  });
}

TEST_F(BrowserLabelsTest, BackdropBrowserLabelsFitTheirControls) {
  RBackdropBrowserDlg browser(&m_Owner, 1, nullptr);
  Run(browser, [&](HWND dialog) {
    SaveLook(dialog, "backdrop_browser_labels.png");
    // Here the display names are separate labels beside the buttons, so the labels are measured.
    ExpectLabelsInside(dialog, {{RBackdropBrowserDlg::kPreviewLabelId, false},
                                {RBackdropBrowserDlg::kTintLabelId, false},
                                {RBackdropBrowserDlg::kOverviewLabelId, false},
                                {RBackdropBrowserDlg::kEnlargeLabelId, false}});
  });
}

TEST_F(BrowserLabelsTest, BorderAndLineBrowserLabelsFitTheirControls) {
  RBordersBrowser borders(&m_Owner, nullptr, false);
  Run(borders, [&](HWND dialog) {
    SaveLook(dialog, "border_browser_labels.png");
    ExpectLabelsInside(dialog, {{RBordersBrowser::kPreviewLabelId, false},
                                {RBordersBrowser::kNormalLabelId, false},
                                {RBordersBrowser::kWideLabelId, false},
                                {RBordersBrowser::kOverviewLabelId, false},
                                {RBordersBrowser::kEnlargeLabelId, false}});
  });
  // Opened only after the border browser's modal run has returned, so one dialog is up at a time.
  RLinesBrowser lines(&m_Owner, nullptr, false);
  Run(lines, [&](HWND dialog) {
    SaveLook(dialog, "line_browser_labels.png");
    ExpectLabelsInside(dialog, {{RLinesBrowser::kPreviewLabelId, false},
                                {RLinesBrowser::kHorizontalLabelId, false},
                                {RLinesBrowser::kVerticalLabelId, false},
                                {RLinesBrowser::kOverviewLabelId, false},
                                {RLinesBrowser::kEnlargeLabelId, false}});
  });
}

}  // namespace
