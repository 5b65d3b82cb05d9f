// The headline editor sheet driven without a display: the shape modes, the colour
// lists of each outline style, the 32-line limit, a field that keeps the user on its
// tab, and OK, undo, redo and Cancel through the edit action. Each tab is kept as a
// picture in the test's output folder.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CShapeTab.h"
#include "ComponentTypes.h"
#include "HeadlineTestSupport.h"
#include "RHeadlineActions.h"
#include "REditHeadlineDlg.h"
#include "RUndoManager.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

using namespace headline_test;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

void Click(HWND window, int id) {
  ::SendMessageA(::GetDlgItem(window, id), BM_CLICK, 0, 0);
  headless::PumpMessages();
}

bool IsVisible(HWND window, int id) { return ::IsWindowVisible(::GetDlgItem(window, id)) != FALSE; }
bool IsEnabled(HWND window, int id) { return ::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE; }
bool IsChecked(HWND window, int id) { return ::IsDlgButtonChecked(window, id) == BST_CHECKED; }

class HeadlineSheetTest : public HeadlineFixture {
 protected:
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    HeadlineFixture::TearDown();
  }

  // Runs `act` on the sheet when it opens; message boxes are answered OK. A sheet
  // `act` leaves open is cancelled.
  void OnSheet(const std::function<void(HWND)>& act) {
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) {
        ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        headless::PumpMessages();
      }
      return 0;
    });
  }

  static HWND Page(REditHeadlineDlg& dialog) { return dialog.GetSheet().GetActivePage()->GetSafeHwnd(); }
  static bool ShowTab(REditHeadlineDlg& dialog, int index) {
    const BOOL shown = dialog.GetSheet().SetActivePage(index);
    headless::PumpMessages();
    return shown != FALSE;
  }
  static void Keep(HWND window, const char* name) {
    std::filesystem::create_directories(HEADLINE_TEST_OUTPUT);
    const std::string png = std::string(HEADLINE_TEST_OUTPUT) + "/" + name + ".png";
    EXPECT_TRUE(headless::SavePng(window, png.c_str(), true)) << png;
  }
  YHeadlineData DataOf(RHeadlineDocument& headline) {
    YHeadlineData data;
    headline.GetHeadlineData(data);
    return data;
  }
};

// Catches a follow path that leaves "Distorci" free or chooses another shape, a warp
// that keeps the follow-path buttons, and a tab that does not reach the headline as
// it is left. Keeps a picture of every tab.
TEST_F(HeadlineSheetTest, ShapeModesAndTabsApplyAsTheyAreLeft) {
  RHeadlineDocument* headline = Place();
  REditHeadlineDlg dialog(DataOf(*headline), headline->GetPersistantObject());
  bool opened = false;
  OnSheet([&](HWND sheet) {
    opened = true;
    Keep(sheet, "headline-attributes");
    ASSERT_TRUE(ShowTab(dialog, 1));
    HWND shape = Page(dialog);
    Click(shape, CShapeTab::kFollowPath);
    EXPECT_TRUE(IsChecked(shape, CShapeTab::kDistort));
    EXPECT_FALSE(IsEnabled(shape, CShapeTab::kDistort));
    EXPECT_TRUE(IsVisible(shape, 1023));
    EXPECT_FALSE(IsVisible(shape, 1024));
    Keep(sheet, "headline-shape-follow-path");
    Click(shape, CShapeTab::kWarp);
    EXPECT_FALSE(IsChecked(shape, CShapeTab::kDistort));
    EXPECT_FALSE(IsEnabled(shape, CShapeTab::kDistort));
    EXPECT_TRUE(IsVisible(shape, 1026));
    Keep(sheet, "headline-shape-warp");
    Click(shape, 1015);  // warp 12
    ASSERT_TRUE(ShowTab(dialog, 2));
    EXPECT_EQ(DataOf(*headline).shape.shapeType, 2);
    EXPECT_EQ(DataOf(*headline).shape.shapeId, 12);
    HWND outline = Page(dialog);
    Click(outline, 1004);  // "Doppio"
    for (int list : {1021, 1022, 1023}) EXPECT_TRUE(IsVisible(outline, list)) << list;
    EXPECT_FALSE(IsVisible(outline, 1024));
    Keep(sheet, "headline-outline");
    ASSERT_TRUE(ShowTab(dialog, 3));
    EXPECT_EQ(DataOf(*headline).outline.outlineStyle, 4);
    Keep(sheet, "headline-effects");
    ASSERT_TRUE(ShowTab(dialog, 4));
    Keep(sheet, "headline-behind");
  });
  EXPECT_FALSE(dialog.RunModal());
  EXPECT_TRUE(opened);
}

// Catches an empty or wordy angle that lets the user leave the tab, and a 0 that is
// refused.
TEST_F(HeadlineSheetTest, AnEmptyAngleHoldsTheTab) {
  RHeadlineDocument* headline = Place();
  REditHeadlineDlg dialog(DataOf(*headline), headline->GetPersistantObject());
  OnSheet([&](HWND) {
    ASSERT_TRUE(ShowTab(dialog, 1));
    HWND shape = Page(dialog);
    Click(shape, CShapeTab::kShear);
    for (const char* refused : {"", "abc"}) {
      ::SetDlgItemTextA(shape, CShapeTab::kAngle, refused);
      EXPECT_FALSE(ShowTab(dialog, 2)) << "'" << refused << "'";
      EXPECT_EQ(dialog.GetSheet().GetActiveIndex(), 1);
    }
    ::SetDlgItemTextA(shape, CShapeTab::kAngle, "0");
    EXPECT_TRUE(ShowTab(dialog, 2));
    EXPECT_EQ(DataOf(*headline).shape.shearAngle, 0);
  });
  dialog.RunModal();
}

// Catches a 33rd line that stays, and a beep that does not sound.
TEST_F(HeadlineSheetTest, AThirtyThirdLineIsRefused) {
  RHeadlineDocument* headline = Place();
  REditHeadlineDlg dialog(DataOf(*headline), headline->GetPersistantObject());
  RMBCString kept;
  OnSheet([&](HWND sheet) {
    HWND field = ::GetDlgItem(sheet, CHeadlineSheet::kTextField);
    ASSERT_NE(field, nullptr);
    std::string lines = "1";
    for (int i = 2; i <= 32; ++i) lines += "\r\n" + std::to_string(i);
    ::SetWindowTextA(field, lines.c_str());
    headless::PumpMessages();
    EXPECT_EQ(::SendMessageA(field, EM_GETLINECOUNT, 0, 0), 32);
    const int beeps = headless::BeepCount();
    ::SendMessageA(field, EM_SETSEL, lines.size(), lines.size());
    ::SendMessageA(field, WM_CHAR, '\r', 0);
    headless::PumpMessages();
    EXPECT_EQ(::SendMessageA(field, EM_GETLINECOUNT, 0, 0), 32);
    EXPECT_EQ(headless::BeepCount(), beeps + 1);
    ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    headless::PumpMessages();
  });
  ASSERT_TRUE(dialog.RunModal());
  YHeadlineData result;
  dialog.GetResult(result);
  EXPECT_EQ(std::count(result.text.GetStdString().begin(), result.text.GetStdString().end(), '\n'), 31);
}

// Catches an OK that is not one undo step, an undo that returns to the live state of
// the left tabs instead of the headline before the sheet, and a Cancel that keeps
// what the tabs applied or records a step.
TEST_F(HeadlineSheetTest, OkUndoRedoAndCancel) {
  RHeadlineDocument* headline = Place();
  const YHeadlineData before = DataOf(*headline);
  auto editWith = [&](bool confirm) {
    OnSheet([&, confirm](HWND sheet) {
      HWND field = ::GetDlgItem(sheet, CHeadlineSheet::kTextField);
      ::SetWindowTextA(field, confirm ? "Nuovo" : "Annullato");
      headless::PumpMessages();
      // Leaving the attributes tab applies it, and the text, to the headline.
      ::SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
      headless::PumpMessages();
      RMBCString live;
      headline->GetHeadlineText(live);
      EXPECT_EQ(live, RMBCString(confirm ? "Nuovo" : "Annullato"));
      ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(confirm ? IDOK : IDCANCEL, BN_CLICKED), 0);
      headless::PumpMessages();
    });
    View(*headline).OnEditComponent(kDoubleClick, RRealPoint());
  };
  RUndoManager& history = m_Sheet->document.GetUndoManager();
  editWith(false);
  EXPECT_EQ(DataOf(*headline).text, before.text);
  EXPECT_FALSE(history.CanUndo());

  editWith(true);
  EXPECT_EQ(DataOf(*headline).text, RMBCString("Nuovo"));
  ASSERT_TRUE(history.CanUndo());
  history.UndoAction();
  EXPECT_EQ(DataOf(*headline).text, before.text);
  history.RedoAction();
  EXPECT_EQ(DataOf(*headline).text, RMBCString("Nuovo"));
}

// Catches a special headline left at its old size after an edit: it takes the size
// its laid-out graphic asks for, on OK and on undo. Laid out again at that size, the
// graphic may ask for a few twips more or less.
TEST_F(HeadlineSheetTest, ASpecialHeadlineTakesTheSizeOfItsGraphic) {
  RHeadlineDocument* headline = Place(kSpecialHeadlineComponent);
  const RRealSize placed = View(*headline).GetBoundingRect().GetUntransformedSize();
  OnSheet([](HWND sheet) {
    ::SetWindowTextA(::GetDlgItem(sheet, CHeadlineSheet::kTextField), "Un titolo assai piu lungo");
    headless::PumpMessages();
    ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    headless::PumpMessages();
  });
  auto expectGraphicSize = [&] {
    const RRealSize size = View(*headline).GetBoundingRect().GetUntransformedSize();
    const RRealSize graphic = headline->GetPersistantObject().GetGraphic(true)->GetGraphicSize();
    EXPECT_NEAR(size.width, graphic.width, graphic.width * 0.01);
    EXPECT_NEAR(size.height, graphic.height, graphic.height * 0.01);
    return size;
  };
  View(*headline).OnEditComponent(kDoubleClick, RRealPoint());
  EXPECT_LT(expectGraphicSize().height, placed.height / 2);
  m_Sheet->document.GetUndoManager().UndoAction();
  expectGraphicSize();
}

}  // namespace
