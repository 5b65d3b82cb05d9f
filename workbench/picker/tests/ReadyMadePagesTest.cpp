// The theme, photo theme and customize pages on the headless display: from the first
// page through a ready-made search to the ready-mades the application is asked to open,
// Back and closing on each page, and the pages as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PickerModule.h"
#include "PickerRules.h"
#include "PickerTestSupport.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RCollectionManager.h"
#include "RProjectPickerDlg.h"
#include "RReadyGridCtrl.h"
#include "RProjectTypeList.h"
#include "RZyl5FileFormat.h"
#include "collection_writer.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;
using collection_tool::Item;

constexpr INT_PTR kStillOpen = 100;
constexpr int kClosePicker = -1;
constexpr int kReadyMadeOption = 1045;
constexpr int kThemeGrid = 1098, kPhotoGrid = 1171, kReadyGrid = 1099, kKitBox = 1148, kPaperCombo = 1023;
int Group(int position) { return 1010 + position; }

// One user action on the page shown: a click on a control, a combo box choice, a click
// on a grid cell (grids are 2 columns wide), or closing the picker.
struct Action {
  int control;
  int index = -1;
  int gridRows = 0;
  bool twice = false;
};

Action Cell(int grid, int index, int rows) { return Action{grid, index, rows}; }
Action DoubleClickCell(int grid, int index, int rows) { return Action{grid, index, rows, true}; }

// A ready-made of the test collection: its item id is its project type, so that kit
// members name both.
struct ReadyMade {
  const char* name;
  uint16_t type;
  uint16_t theme;
  uint16_t secondFilter;
  int16_t kit;
  uint8_t red;
};

constexpr ReadyMade kReadyMades[] = {
    {"Auguri di compleanno", 11, 1, 0, 5, 10},  {"Auguri di Natale", 13, 2, 0, 0, 20},
    {"Busta per gli auguri", 23, 1, 0, 5, 30},  {"Festa in giardino", 140, 20, 0, 6, 40},
    {"Cappellini", 141, 20, 0, 6, 50},          {"Stampe veloci", 117, 1, 0, 0, 60},
    {"Cornice dorata", 127, 4, 0, 0, 70},       {"Lavoretto di Natale", 148, 2, 0, 9, 80},
    {"Addobbo", 149, 2, 0, 9, 90},              {"Cartolina dal mare", 82, 7, 0, 0, 100},
    {"Calendario dei fiori", 4, 1, 0, 0, 110},  {"Calendario annuale", 3, 1, 1, 0, 120},
};

// What the application was asked to open, told by the thumbnail's colour.
struct Opened {
  std::string name;
  int32_t paperSize;
  std::string title;
  bool calendar;
  bool returnAddress;
  bool operator==(const Opened&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Opened& o) {
  return out << o.name << " paper " << o.paperSize << " title '" << o.title << "' calendar " << o.calendar
             << " address " << o.returnAddress;
}

class RecordingOpener : public RReadyMadeOpener {
 public:
  void OpenReadyMade(RChunkStorage& project, const ReadyMadeOpenRequest& request) override {
    std::unique_ptr<RBitmapImage> thumbnail(RZyl5FileFormat().GetThumbnail(project));
    std::string name = "?";
    if (thumbnail)
      for (const ReadyMade& r : kReadyMades)
        if (thumbnail->GetPixelColor(0, 0).GetRed() == r.red) name = r.name;
    fOpened.push_back({name, request.paperSize, static_cast<LPCSTR>(request.title), request.applyCalendarStart,
                       request.refreshReturnAddress});
  }
  std::vector<Opened> fOpened;
};

// The name a kit member's document is titled with.
std::string TypeName(EProjType type) { return static_cast<const char*>(GetProjectTypeList().FindByType(type).fDisplayName); }

class ReadyMadePagesTest : public testing::Test {
 protected:
  void SetUp() override {
    picker_test::UseApplicationFolder();
    ASSERT_NE(LoadPickerModule(), nullptr);
    headless::ClearModalAnswers();
    const std::string root = picker_test::FreshFolder("Root");
    std::filesystem::create_directories(root + "/Collections/ReadyMades");
    collection_tool::Collection collection;
    collection.kind = collection_tool::EKind::kReadymade;
    collection.id = 4001;
    collection.date = "01152001";
    for (const ReadyMade& r : kReadyMades) {
      Item item;
      item.name = r.name;
      item.id = r.type;
      item.projectType = r.type;
      item.theme = r.theme;
      item.secondFilter = r.secondFilter;
      item.kitId = r.kit;
      item.thumbnail = collection_tool::MakeThumbnail(r.red, 200, 200);
      collection.items.push_back(item);
    }
    collection.kits = {{5, 11, "Auguri"}, {5, 23, "Busta"}, {6, 140, "Festa"}, {6, 141, "Cappellini"},
                       {9, 148, "Lavoretto"}, {9, 149, "Addobbo"}};
    ASSERT_TRUE(collection_tool::WriteCollectionFile(collection, root + "/Collections/ReadyMades/prova.col"));
    RCollectionManager::TheCollectionManager().SetCollectionRoots({RMBCString(root.c_str())});
    fAlerts.clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      fAlerts.push_back(text);
      return 1;
    });
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    RAlert::SetPresenter(nullptr);
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
  }

  static void Do(RProjectPickerDlg& dialog, HWND page, const Action& action) {
    if (action.control == kClosePicker) {
      dialog.SendMessage(WM_CLOSE, 0, 0);
      headless::PumpMessages();
      return;
    }
    HWND control = ::GetDlgItem(page, action.control);
    ASSERT_NE(control, nullptr) << "control " << action.control;
    ASSERT_TRUE(::IsWindowVisible(control)) << "control " << action.control;
    RECT r{};
    ::GetClientRect(control, &r);
    if (action.gridRows > 0) {
      const int width = r.right / 2, height = r.bottom / action.gridRows;
      const int x = (action.index % 2) * width + width / 2, y = (action.index / 2) * height + height / 2;
      if (action.twice)
        headless::DoubleClick(control, x, y);
      else
        headless::Click(control, x, y);
    } else if (action.index >= 0) {
      ::SendMessageA(control, CB_SETCURSEL, action.index, 0);
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(action.control, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
    } else {
      headless::Click(control, r.right / 2, r.bottom / 2);
    }
    headless::PumpMessages();
  }

  // Runs the picker through `actions`, calling `look` before each one with the page shown.
  INT_PTR Run(RProjectPickerDlg& dialog, const std::vector<Action>& actions,
              const std::function<void(HWND page, size_t index)>& look = nullptr) {
    dialog.SetLabelFolders({});
    dialog.SetReadyMadeOpener(&fOpener);
    headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      for (size_t i = 0; i < actions.size() && !dialog.IsClosed(); ++i) {
        HWND page = dialog.GetShownPage()->m_hWnd;
        if (look) look(page, i);
        Do(dialog, page, actions[i]);
        if (HasFatalFailure()) break;
      }
      return dialog.IsClosed() ? 0 : kStillOpen;
    });
    return dialog.DoModal();
  }

  RecordingOpener fOpener;
  static inline std::vector<std::string> fAlerts;
};

struct PathCase {
  const char* name;
  uint32_t region;
  std::vector<Action> actions;
  std::vector<Opened> opened;
};

// Catches a page that does not lead on, a search over the wrong types, theme or
// calendar filter, the wrong paper, a kit that does not open whole, in the wrong order
// or under the wrong titles, and a ready-made finish taken for a blank project.
TEST_F(ReadyMadePagesTest, PathsToTheReadyMadesOpened) {
  const PathCase cases[] = {
      {"greeting card, birthday theme",
       1,
       {{Group(0)}, {kReadyMadeOption}, {IDOK}, Cell(kThemeGrid, 1, 3), {IDOK}, {IDOK}},
       {{"Auguri di compleanno", 0, "", false, false}}},
      {"greeting card with its kit, A4",
       2,
       {{Group(0)}, {kReadyMadeOption}, {IDOK}, Cell(kThemeGrid, 1, 3), {IDOK}, {kKitBox}, {IDOK}},
       {{"Auguri di compleanno", 2, TypeName(11), false, true}, {"Busta per gli auguri", 2, TypeName(23), false, true}}},
      {"birthday kit, box checked",
       1,
       {{Group(2)}, {IDOK}},
       {{"Festa in giardino", 0, TypeName(140), false, true}, {"Cappellini", 0, TypeName(141), false, true}}},
      {"birthday kit, box cleared",
       1,
       {{Group(2)}, {kKitBox}, {IDOK}},
       {{"Cappellini", 0, "", false, false}}},
      {"photo, first theme", 6, {{Group(4)}, {IDOK}, {IDOK}}, {{"Stampe veloci", 2, "", false, false}}},
      {"photo, frames", 1, {{Group(4)}, Cell(kPhotoGrid, 1, 2), {IDOK}, {IDOK}}, {{"Cornice dorata", 0, "", false, false}}},
      {"photo, frames chosen, then back to the first theme",
       1,
       {{Group(4)}, Cell(kPhotoGrid, 1, 2), {IDOK}, {IDCANCEL}, {IDOK}, {IDOK}},
       {{"Stampe veloci", 0, "", false, false}}},
      {"photo, frames by double clicks",
       1,
       {{Group(4)}, DoubleClickCell(kPhotoGrid, 1, 2), DoubleClickCell(kReadyGrid, 0, 2)},
       {{"Cornice dorata", 0, "", false, false}}},
      {"craft opens its kit",
       1,
       {{Group(10)}, {IDOK}, {IDOK}},
       {{"Lavoretto di Natale", 0, TypeName(148), false, true}, {"Addobbo", 0, TypeName(149), false, true}}},
      {"post card, second paper",
       6,
       {{Group(9)}, {kReadyMadeOption}, {IDOK}, {kPaperCombo, 1}, {IDOK}, {IDOK}},
       {{"Cartolina dal mare", 2, "", false, false}}},
      {"envelope", 1, {{Group(7)}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDOK}}, {{"Busta per gli auguri", 0, "", false, true}}},
      {"monthly vertical calendar",
       1,
       {{Group(8)}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDOK}},
       {{"Calendario dei fiori", 0, "", true, false}}},
      {"yearly horizontal calendar, A4",
       0,
       {{Group(8)}, {kReadyMadeOption}, {IDOK}, {1078}, {1080}, {IDOK}, {IDOK}},
       {{"Calendario annuale", 2, "", true, false}}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    fOpener.fOpened.clear();
    RProjectPickerDlg dialog(nullptr, 1);
    dialog.SetPaperRegion(c.region);
    EXPECT_EQ(Run(dialog, c.actions), IDCANCEL);
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(dialog.HasProject(), 0);
    EXPECT_EQ(fOpener.fOpened, c.opened);
    EXPECT_TRUE(fAlerts.empty());
  }
}

// Catches a search without results that leaves the user on an empty page or goes back
// to the wrong one, and one that keeps the collections open.
TEST_F(ReadyMadePagesTest, NothingFoundGoesBack) {
  struct Case {
    const char* name;
    std::vector<Action> actions;
    int step;
  } cases[] = {
      {"sign: back to the construction page", {{Group(1)}, {kReadyMadeOption}, {IDOK}, {IDOK}}, picker::kStepConstruction},
      {"craft, Easter: back to the groups", {{Group(10)}, Cell(kThemeGrid, 1, 3), {IDOK}}, picker::kStepGroups},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fAlerts.clear();
    RProjectPickerDlg dialog(nullptr, 1);
    EXPECT_EQ(Run(dialog, c.actions), kStillOpen);
    EXPECT_EQ(dialog.GetCurrentStep(), c.step);
    ASSERT_EQ(fAlerts.size(), 1u);
    EXPECT_EQ(fAlerts[0].rfind("Non ci sono Progetti Pronti", 0), 0u);
    EXPECT_TRUE(fOpener.fOpened.empty());
  }
  // With the collections given back, the next search opens them again and finds.
  RProjectPickerDlg dialog(nullptr, 1);
  EXPECT_EQ(Run(dialog, {{Group(4)}, {IDOK}, {IDOK}}), IDCANCEL);
  EXPECT_EQ(fOpener.fOpened.size(), 1u);
}

struct BackCase {
  const char* name;
  std::vector<Action> actions;
  int step;
};

// Catches Back, or closing a later picker, that leaves the picker or lands on the wrong
// page from the new pages.
TEST_F(ReadyMadePagesTest, BackAndCloseOnEachNewPage) {
  const std::vector<Action> toGreetingTheme = {{Group(0)}, {kReadyMadeOption}, {IDOK}};
  auto then = [](std::vector<Action> actions, std::vector<Action> more) {
    actions.insert(actions.end(), more.begin(), more.end());
    return actions;
  };
  const BackCase cases[] = {
      {"theme page, greeting card", then(toGreetingTheme, {{IDCANCEL}}), picker::kStepConstruction},
      {"theme page, craft", {{Group(10)}, {IDCANCEL}}, picker::kStepGroups},
      {"theme page, closed", then(toGreetingTheme, {{kClosePicker}}), picker::kStepConstruction},
      {"photo theme page", {{Group(4)}, {IDCANCEL}}, picker::kStepGroups},
      {"photo theme page, closed", {{Group(4)}, {kClosePicker}}, picker::kStepGroups},
      {"customize, greeting card", then(toGreetingTheme, {{IDOK}, {IDCANCEL}}), picker::kStepTheme},
      {"customize, greeting card, closed", then(toGreetingTheme, {{IDOK}, {kClosePicker}}), picker::kStepTheme},
      {"customize, birthday kit", {{Group(2)}, {IDCANCEL}}, picker::kStepGroups},
      {"customize, photo", {{Group(4)}, {IDOK}, {IDCANCEL}}, picker::kStepPhotoTheme},
      {"customize, envelope", {{Group(7)}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDCANCEL}}, picker::kStepFormat},
      {"customize, calendar", {{Group(8)}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDCANCEL}}, picker::kStepCalendarType},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    RProjectPickerDlg dialog(nullptr, 1);
    EXPECT_EQ(Run(dialog, c.actions), kStillOpen);
    EXPECT_EQ(dialog.GetCurrentStep(), c.step);
    EXPECT_FALSE(dialog.IsClosed());
    EXPECT_TRUE(fOpener.fOpened.empty());
  }
}

// Catches a theme chosen on the theme page that is lost coming back from the customize
// page, and one that survives choosing the group again.
TEST_F(ReadyMadePagesTest, ThemeKeptComingBackAndResetByTheGroupPage) {
  RProjectPickerDlg dialog(nullptr, 1);
  auto found = [&] { return ::SendMessageA(::GetDlgItem(dialog.GetShownPage()->m_hWnd, kReadyGrid), LB_GETCOUNT, 0, 0); };
  std::vector<LRESULT> counts;
  Run(dialog,
      {{Group(0)}, {kReadyMadeOption}, {IDOK}, Cell(kThemeGrid, 1, 3), {IDOK}, {IDCANCEL}, {IDOK}, {IDCANCEL},
       {IDCANCEL}, {IDCANCEL}, {Group(0)}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDCANCEL}},
      [&](HWND, size_t) {
        if (dialog.GetCurrentStep() == picker::kStepCustomize) counts.push_back(found());
      });
  // Back from the customize page and on to it again: the birthday theme still, one
  // ready-made. Through the group page: the first theme, every greeting card.
  EXPECT_EQ(counts, (std::vector<LRESULT>{1, 1, 4}));
}

// The control that has the focus after `key` went to the page's keyboard handling.
int AfterKey(HWND page, UINT key) {
  MSG msg{::GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  CWnd::FromHandlePermanent(page)->PreTranslateMessage(&msg);
  return ::GetDlgCtrlID(::GetFocus());
}

// Catches a ring that skips a control, does not wrap, takes an arrow from the grid, or
// reaches a control that is hidden, and a page shown without the focus on OK.
TEST_F(ReadyMadePagesTest, KeyboardRings) {
  struct Case {
    const char* name;
    uint32_t region;
    std::vector<Action> actions;
    std::vector<int> forward;
  } cases[] = {
      {"theme page, post card", 1, {{Group(9)}, {kReadyMadeOption}, {IDOK}, {IDCANCEL}}, {IDCANCEL, kThemeGrid, kPaperCombo, IDOK}},
      {"theme page, greeting card", 1, {{Group(0)}, {kReadyMadeOption}, {IDOK}, {IDCANCEL}}, {IDCANCEL, kThemeGrid, IDOK}},
      {"photo theme page", 1, {{Group(4)}, {IDCANCEL}}, {IDCANCEL, kPhotoGrid, IDOK}},
      {"customize, with a kit", 1, {{Group(2)}, {IDCANCEL}}, {IDCANCEL, kReadyGrid, kKitBox, IDOK}},
      {"customize, no kit", 1, {{Group(4)}, {IDOK}, {IDCANCEL}}, {IDCANCEL, kReadyGrid, IDOK}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RProjectPickerDlg dialog(nullptr, 1);
    dialog.SetPaperRegion(c.region);
    std::vector<int> forward, backward;
    int arrowOnGrid = 0, shownFocus = 0;
    Run(dialog, c.actions, [&](HWND page, size_t i) {
      if (i + 1 != c.actions.size()) return;
      shownFocus = ::GetDlgCtrlID(::GetFocus());
      ::SetFocus(::GetDlgItem(page, IDOK));
      // Down, Right and Tab go forward, Up, Left and Shift+Tab backward, but arrows stay
      // with the grid and the combo box.
      forward.push_back(AfterKey(page, VK_DOWN));
      for (size_t k = 1; k < c.forward.size(); ++k) forward.push_back(AfterKey(page, VK_TAB));
      backward.push_back(AfterKey(page, VK_UP));
      headless::KeyDown(VK_SHIFT);
      headless::PumpMessages();
      for (size_t k = 1; k < c.forward.size(); ++k) backward.push_back(AfterKey(page, VK_TAB));
      headless::KeyUp(VK_SHIFT);
      headless::PumpMessages();
      const int grid = c.forward[1];
      ::SetFocus(::GetDlgItem(page, grid));
      arrowOnGrid = AfterKey(page, VK_RIGHT);
      ::SetFocus(::GetDlgItem(page, IDOK));
    });
    EXPECT_EQ(forward, c.forward);
    // From OK backward: the last of the ring first.
    std::vector<int> expectedBack(c.forward.rbegin() + 1, c.forward.rend());
    expectedBack.push_back(IDOK);
    EXPECT_EQ(backward, expectedBack);
    EXPECT_EQ(arrowOnGrid, c.forward[1]);
    // A page shown starts with the focus on OK.
    EXPECT_EQ(shownFocus, IDOK);
  }
}

// Catches a scroll tip that names another row's theme or stays after the drag.
TEST_F(ReadyMadePagesTest, ThemeGridScrollTip) {
  RProjectPickerDlg dialog(nullptr, 1);
  std::string during;
  bool shownDuring = false, shownAfter = true;
  Run(dialog, {{Group(0)}, {kReadyMadeOption}, {IDOK}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i != 3) return;
    HWND grid = ::GetDlgItem(page, kThemeGrid);
    HWND tip = ::GetDlgItem(grid, 0xFFFF);
    ASSERT_NE(tip, nullptr);
    ::SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
    char text[64] = {};
    ::GetWindowTextA(tip, text, sizeof text);
    during = text;
    shownDuring = ::IsWindowVisible(tip) != 0;
    ::SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
    shownAfter = ::IsWindowVisible(tip) != 0;
  });
  // Row 2 of the greeting cards' themes starts with the fifth.
  EXPECT_EQ(during, "Matrimonio");
  EXPECT_TRUE(shownDuring);
  EXPECT_FALSE(shownAfter);
}

// Catches the ready-made grid without its scroll caption or its own font: dragging
// the thumb shows the name of the first ready-made of the row under it, letting go
// hides it, and the names are drawn in the grid font.
TEST_F(ReadyMadePagesTest, ReadyGridScrollCaptionAndFont) {
  RProjectPickerDlg dialog(nullptr, 1);
  std::string during, expected, face;
  bool shownDuring = false, shownAfter = true;
  Run(dialog, {{Group(2)}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i != 1) return;
    HWND grid = ::GetDlgItem(page, kReadyGrid);
    auto* ready = dynamic_cast<RReadyGridCtrl*>(CWnd::FromHandlePermanent(grid));
    ASSERT_NE(ready, nullptr);
    ASSERT_GT(ready->GetItemCount(), 0);
    HWND caption = ::GetDlgItem(grid, 0xFFFF);
    ASSERT_NE(caption, nullptr);
    const int row = (ready->GetItemCount() - 1) / ready->GetNumCols();
    expected = ready->GetItemName(row * ready->GetNumCols());
    ::SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, row), 0);
    char text[64] = {};
    ::GetWindowTextA(caption, text, sizeof text);
    during = text;
    shownDuring = ::IsWindowVisible(caption) != 0;
    ::SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row), 0);
    shownAfter = ::IsWindowVisible(caption) != 0;
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(caption, WM_GETFONT, 0, 0)), sizeof font, &font);
    face = font.lfFaceName;
  });
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(during, expected);
  EXPECT_TRUE(shownDuring);
  EXPECT_FALSE(shownAfter);
  EXPECT_EQ(face, "Gilliam 2");
}

// Each new page as the user meets it, saved as a picture.
TEST_F(ReadyMadePagesTest, PagesSavedAsPictures) {
  const char* names[] = {"theme-greeting-card", "customize-greeting-card"};
  RProjectPickerDlg dialog(nullptr, 1);
  Run(dialog, {{Group(0)}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDCANCEL}}, [&](HWND, size_t i) {
    if (i < 3) return;
    const std::string path = picker_test::PictureFolder() + "/picker-" + names[i - 3] + ".png";
    EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
  });
  RProjectPickerDlg postCards(nullptr, 1);
  postCards.SetPaperRegion(6);
  Run(postCards, {{Group(9)}, {kReadyMadeOption}, {IDOK}, {IDCANCEL}}, [&](HWND, size_t i) {
    if (i != 3) return;
    const std::string path = picker_test::PictureFolder() + "/picker-theme-post-card.png";
    EXPECT_TRUE(headless::SavePng(postCards.m_hWnd, path.c_str(), true)) << path;
  });
  RProjectPickerDlg photos(nullptr, 1);
  Run(photos, {{Group(4)}, {IDCANCEL}}, [&](HWND, size_t i) {
    if (i != 1) return;
    const std::string path = picker_test::PictureFolder() + "/picker-photo-theme.png";
    EXPECT_TRUE(headless::SavePng(photos.m_hWnd, path.c_str(), true)) << path;
  });
}

}  // namespace
