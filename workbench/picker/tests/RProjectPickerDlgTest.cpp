// The picker on the headless display: clicks on its pages' controls, from the first
// page to a finished project-parameters record, and the label files it offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PickerModule.h"
#include "PickerTestSupport.h"
#include "RFileStream.h"
#include "RProjectParams.h"
#include "RProjectPickerDlg.h"
#include "RProjectTypeList.h"
#include "RStorage.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;

constexpr INT_PTR kStillOpen = 100;

// One user action on the page being shown: a click on a control, or a list choice.
struct Action {
  int control;
  int listIndex = -1;
};

void ClickControl(HWND page, int control) {
  HWND button = ::GetDlgItem(page, control);
  ASSERT_NE(button, nullptr) << "control " << control;
  ASSERT_TRUE(::IsWindowVisible(button)) << "control " << control;
  RECT r{};
  ::GetClientRect(button, &r);
  headless::Click(button, r.right / 2, r.bottom / 2);
  headless::PumpMessages();
}

void ChooseListItem(HWND page, int control, int index) {
  HWND list = ::GetDlgItem(page, control);
  ASSERT_NE(list, nullptr);
  const bool combo = control == 1023;
  ::SendMessageA(list, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
  ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(control, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  headless::PumpMessages();
}

class PickerTest : public testing::Test {
 protected:
  void SetUp() override {
    picker_test::UseApplicationFolder();
    ASSERT_NE(LoadPickerModule(), nullptr);
    headless::ClearModalAnswers();
  }
  void TearDown() override { headless::SetModalHandler(nullptr); }

  // Runs the picker through `actions`, calling `look` before each one with the page shown.
  INT_PTR Run(RProjectPickerDlg& dialog, const std::vector<Action>& actions,
              const std::function<void(HWND page, size_t index)>& look = nullptr) {
    headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      for (size_t i = 0; i < actions.size() && dialog.m_hWnd; ++i) {
        HWND page = dialog.GetShownPage()->m_hWnd;
        if (look) look(page, i);
        if (actions[i].listIndex >= 0)
          ChooseListItem(page, actions[i].control, actions[i].listIndex);
        else
          ClickControl(page, actions[i].control);
      }
      // A picker the actions left open ends here rather than waiting for more input.
      return dialog.IsClosed() ? 0 : kStillOpen;
    });
    return dialog.DoModal();
  }
};

constexpr int kBlank = 1015, kReadyMade = 1045, kFormat2 = 1044;
int Group(int position) { return 1010 + position; }

struct PathCase {
  const char* name;
  uint32_t region;
  std::vector<Action> actions;
  EProjType type;
  int32_t orientation, paperSize;
};

// Catches a path that finishes with the wrong record, or pages that do not lead on.
TEST_F(PickerTest, PathsToABlankProject) {
  const PathCase cases[] = {
      {"greeting card, format 1", 1, {{Group(0)}, {kBlank}, {IDOK}, {IDOK}}, 11, 0, 0},
      {"greeting card, format 2", 1, {{Group(0)}, {kBlank}, {IDOK}, {kFormat2}, {IDOK}}, 13, 1, 0},
      {"sign, A4", 2, {{Group(1)}, {kBlank}, {IDOK}, {IDOK}}, 0, 0, 2},
      {"banner", 1, {{Group(3)}, {kBlank}, {IDOK}, {IDOK}}, 21, 1, 0},
      {"envelope", 1, {{Group(7)}, {kBlank}, {IDOK}, {IDOK}}, 23, 1, 0},
      {"post card, second paper", 0, {{Group(9)}, {kBlank}, {IDOK}, {1023, 1}, {IDOK}}, 82, 1, 2},
      {"monthly calendar, vertical", 0, {{Group(8)}, {kBlank}, {IDOK}, {IDOK}}, 4, 0, 2},
      {"yearly calendar, horizontal", 1, {{Group(8)}, {kBlank}, {IDOK}, {1078}, {1080}, {IDOK}}, 3, 1, 0},
      {"online greeting", 1, {{Group(11)}, {kBlank}, {IDOK}}, 74, 1, 0},
      {"sticker, fourth stock, region 6", 6, {{Group(13)}, {kBlank}, {IDOK}, {1097, 3}, {IDOK}}, 156, 0, 2},
      {"blank page", 1, {{Group(14)}, {kFormat2}, {IDOK}}, 0, 1, 0},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    RProjectPickerDlg dialog(nullptr, 1);
    dialog.SetPaperRegion(c.region);
    dialog.SetLabelFolders({});
    ASSERT_EQ(Run(dialog, c.actions), IDOK);
    ASSERT_EQ(dialog.HasProject(), 1);
    RProjectParams params;
    dialog.GetProjectParams(params);
    EXPECT_EQ(params.fProjectType, c.type);
    EXPECT_EQ(params.fProjInfo.fProjectType, c.type);
    EXPECT_EQ(params.fOrientation, c.orientation);
    EXPECT_EQ(params.fPaperSize, c.paperSize);
  }
}

// Catches Back that leaves the picker instead of stepping back, or a Cancel that
// finishes with a project.
TEST_F(PickerTest, BackStepsBackAndTheFirstPageCancels) {
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<int> stepsSeen;
  const std::vector<Action> actions = {{Group(0)}, {kBlank}, {IDOK}, {IDCANCEL}, {IDCANCEL}, {Group(14)},
                                       {IDCANCEL}, {1026}};
  EXPECT_EQ(Run(dialog, actions, [&](HWND, size_t) { stepsSeen.push_back(dialog.GetCurrentStep()); }), IDCANCEL);
  EXPECT_EQ(stepsSeen, (std::vector<int>{1, 3, 3, 4, 3, 1, 4, 1}));
  EXPECT_EQ(dialog.HasProject(), 0);
}

// Catches the record of a ready-made choice being taken as a blank project.
TEST_F(PickerTest, ReadyMadeEnvelopeDoesNotFinishBlank) {
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<int> stepsSeen;
  EXPECT_EQ(Run(dialog, {{Group(7)}, {kReadyMade}, {IDOK}}, [&](HWND, size_t) { stepsSeen.push_back(dialog.GetCurrentStep()); }),
            kStillOpen);
  EXPECT_EQ(stepsSeen, (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(dialog.GetCurrentStep(), 4);
  EXPECT_EQ(dialog.HasProject(), 0);
}

// Catches a window close that leaves a later picker instead of stepping back, and a
// press on the close box that does not make the close leave it.
TEST_F(PickerTest, AWindowCloseStepsBackUnlessTheCloseBoxWasPressed) {
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  int stepAfterClose = -1;
  bool openAfterClose = false;
  int listedAfterClose = 0;
  headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    headless::PumpMessages();
    for (int control : {Group(0), kBlank, IDOK}) ClickControl(dialog.GetShownPage()->m_hWnd, control);
    ::SendMessageA(request.window, WM_CLOSE, 0, 0);
    headless::PumpMessages();
    stepAfterClose = dialog.GetCurrentStep();
    openAfterClose = !dialog.IsClosed();
    listedAfterClose = dialog.GetProjectList().Count();
    ::SendMessageA(request.window, WM_NCLBUTTONDOWN, HTCLOSE, 0);
    ::SendMessageA(request.window, WM_CLOSE, 0, 0);
    headless::PumpMessages();
    return dialog.IsClosed() ? 0 : kStillOpen;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(stepAfterClose, 3);
  EXPECT_TRUE(openAfterClose);
  EXPECT_GT(listedAfterClose, 0);
  EXPECT_EQ(dialog.GetProjectList().Count(), 0);
  EXPECT_EQ(dialog.HasProject(), 0);
}

void WriteLabelFile(const std::string& path, EProjType type) {
  RProjInfo info = GetProjectTypeList().FindByType(51);
  info.fProjectType = type;
  RProjectParams params(type, 0, 0, info);
  RStorage storage(RMBCString::FromUtf8(path), RFileStream::kWrite);
  params.Write(storage);
}

// Catches a damaged label file being offered, and a good one missed.
TEST_F(PickerTest, LabelFilesFromTheLabelFoldersOnly) {
  const std::string folder = picker_test::FreshFolder("Labels");
  WriteLabelFile(folder + "/Mia etichetta.LBL", 170);
  WriteLabelFile(folder + "/Nuova etichetta.lbl", 43);
  WriteLabelFile(folder + "/cut short.lbl", 171);
  std::filesystem::resize_file(folder + "/cut short.lbl", 40);
  std::ofstream(folder + "/garbage.LBL") << "not a label";
  const std::string other = picker_test::FreshFolder("Elsewhere");
  WriteLabelFile(other + "/elsewhere.LBL", 172);

  RProjectList list;
  list.AddLabelFiles(folder);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetAt(0).fProjectType, 170);
  EXPECT_EQ(list.GetAt(1).fProjectType, 43);

  // The picker reads the user's label folder by itself, and not the current folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(other);
  RProjectPickerDlg dialog(nullptr, 1);
  bool labelOffered = false, elsewhereOffered = true;
  Run(dialog, {{1026}}, [&](HWND, size_t) {
    labelOffered = dialog.GetProjectList().Find(170) != nullptr;
    elsewhereOffered = dialog.GetProjectList().Find(172) != nullptr;
  });
  std::filesystem::current_path(previous);
  EXPECT_TRUE(labelOffered);
  EXPECT_FALSE(elsewhereOffered);
}

// Each page as the user meets it, saved as a picture.
TEST_F(PickerTest, PagesSavedAsPictures) {
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  const char* names[] = {"groups", "construction", "construction-blank", "format-greeting-card"};
  const std::vector<Action> actions = {{Group(0)}, {kBlank}, {IDOK}, {IDCANCEL}};
  Run(dialog, actions, [&](HWND, size_t i) {
    const std::string path = picker_test::PictureFolder() + "/picker-" + names[i] + ".png";
    EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
  });
  RProjectPickerDlg calendar(nullptr, 1);
  calendar.SetLabelFolders({});
  Run(calendar, {{Group(8)}, {kBlank}, {IDOK}, {IDCANCEL}}, [&](HWND, size_t i) {
    if (i != 3) return;
    const std::string path = picker_test::PictureFolder() + "/picker-calendar-type.png";
    EXPECT_TRUE(headless::SavePng(calendar.m_hWnd, path.c_str(), true)) << path;
  });
}

}  // namespace

namespace {

// Catches a finish on a hidden type finding no record: the group's first visible
// type stands in.
TEST_F(PickerTest, AHiddenTypeFallsBackToTheGroupsFirstVisibleOne) {
  const std::string path = picker_test::FreshFolder("TypeList") + "/types.dat";
  {
    RStorage storage(RMBCString::FromUtf8(path), RFileStream::kWrite);
    storage << uint32_t{2};
    for (EProjType type : {11, 13}) {
      RProjInfo info = GetProjectTypeList().FindByType(type);
      if (type == 11) info.fFlags |= RProjInfo::kHiddenFlag;
      RProjectParams params(type, 0, 0, info);
      params.Write(storage);
    }
  }
  RProjectTypeList types;
  types.LoadFile(RMBCString::FromUtf8(path));
  ASSERT_EQ(types.Count(), 2);
  RProjectList list;
  list.AddBuiltIns(types);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Find(11), nullptr);
  const RProjInfo* info = list.FindOrFirstOf(11, picker::GroupBlankTypes(1, 1));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->fProjectType, 13);
}

}  // namespace

namespace {

std::vector<uint32_t> ControlPixels(HWND page, int control) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  EXPECT_TRUE(headless::ReadPixels(::GetDlgItem(page, control), pixels, width, height));
  return pixels;
}

// The page's own handling of a key, as the modal loop hands keys to it first.
BOOL PageKey(HWND page, UINT message, UINT key) {
  MSG msg{::GetFocus(), message, key, 0, 0, {}};
  return CWnd::FromHandlePermanent(page)->PreTranslateMessage(&msg);
}

bool AllOneColour(const std::vector<uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == pixels.front(); });
}

// Catches a description picture that does not follow the pointer, one that the open
// and exit buttons change, and an Enter that does not choose the group under the
// pointer, or chooses one with nothing under it.
TEST_F(PickerTest, GroupPageFollowsThePointer) {
  constexpr int kDescription = 1027;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<uint32_t> first, card, banner, afterOpen;
  int stepAfterIdleEnter = 0;
  headless::SetModalHandler([&](const win::detail::ModalRequest&) -> INT_PTR {
    headless::PumpMessages();
    HWND page = dialog.GetShownPage()->m_hWnd;
    dialog.SendMessage(WM_COMMAND, IDOK);
    stepAfterIdleEnter = dialog.GetCurrentStep();
    first = ControlPixels(page, kDescription);
    auto hover = [&](int position) {
      headless::MouseMove(::GetDlgItem(page, Group(position)), 20, 20);
      headless::PumpMessages();
      return ControlPixels(page, kDescription);
    };
    banner = hover(3);
    card = hover(0);
    banner = hover(3);
    afterOpen = hover(15);
    hover(3);
    dialog.SendMessage(WM_COMMAND, IDOK);
    return dialog.IsClosed() ? 0 : kStillOpen;
  });
  dialog.DoModal();
  EXPECT_EQ(stepAfterIdleEnter, picker::kStepGroups);
  EXPECT_FALSE(AllOneColour(first));
  EXPECT_EQ(card, first);
  EXPECT_NE(banner, first);
  EXPECT_EQ(afterOpen, banner);
  EXPECT_EQ(dialog.GetCurrentStep(), picker::kStepConstruction);
  EXPECT_EQ(dynamic_cast<RBitmapPPage*>(dialog.GetShownPage())->GetBackgroundBitmap(), picker::ConstructionBackground(4));
}

// Catches a ring that reaches control 1021, does not wrap, or moves the wrong way.
TEST_F(PickerTest, GroupPageKeyboardRing) {
  struct Case {
    int from;
    UINT key;
    bool shift;
    int to;
  };
  const Case cases[] = {
      {1026, VK_TAB, false, 1025}, {1025, VK_TAB, true, 1026}, {1020, VK_TAB, false, 1022},
      {1022, VK_LEFT, false, 1020}, {1010, VK_UP, false, 1025},  {1024, VK_DOWN, false, 1026},
      {1013, VK_RIGHT, false, 1014},
  };
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  headless::SetModalHandler([&](const win::detail::ModalRequest&) -> INT_PTR {
    headless::PumpMessages();
    HWND page = dialog.GetShownPage()->m_hWnd;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.from);
      ::SetFocus(::GetDlgItem(page, c.from));
      if (c.shift) headless::KeyDown(VK_SHIFT);
      headless::PumpMessages();
      EXPECT_TRUE(PageKey(page, WM_KEYDOWN, c.key));
      if (c.shift) headless::KeyUp(VK_SHIFT);
      headless::PumpMessages();
      EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.to);
    }
    return kStillOpen;
  });
  dialog.DoModal();
}

// Catches Alt+F4 that a later picker only steps back from, and a group page that comes
// back without its buttons or without the chosen group's focus.
TEST_F(PickerTest, GroupPageAltF4AndComingBack) {
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  bool allShown = false;
  int focus = 0;
  headless::SetModalHandler([&](const win::detail::ModalRequest&) -> INT_PTR {
    headless::PumpMessages();
    ClickControl(dialog.GetShownPage()->m_hWnd, Group(3));
    ClickControl(dialog.GetShownPage()->m_hWnd, IDCANCEL);
    HWND page = dialog.GetShownPage()->m_hWnd;
    allShown = true;
    for (int id = 1010; id <= 1026; ++id) allShown = allShown && ::IsWindowVisible(::GetDlgItem(page, id));
    focus = ::GetDlgCtrlID(::GetFocus());
    EXPECT_TRUE(PageKey(page, WM_SYSKEYDOWN, VK_F4));
    headless::PumpMessages();
    return dialog.IsClosed() ? 0 : kStillOpen;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(allShown);
  EXPECT_EQ(focus, Group(3));
  EXPECT_TRUE(dialog.IsClosed());
}

// Catches an Escape on the group page that leaves the picker open.
TEST_F(PickerTest, EscapeOnTheGroupPageClosesThePicker) {
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  headless::SetModalHandler([&](const win::detail::ModalRequest&) -> INT_PTR {
    headless::PumpMessages();
    HWND page = dialog.GetShownPage()->m_hWnd;
    ::SetFocus(::GetDlgItem(page, Group(2)));
    EXPECT_TRUE(PageKey(page, WM_KEYDOWN, VK_ESCAPE));
    headless::PumpMessages();
    return dialog.IsClosed() ? 0 : kStillOpen;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.IsClosed());
  EXPECT_EQ(dialog.HasProject(), 0);
}

// Catches a format preview that shows nothing or does not follow the chosen format.
TEST_F(PickerTest, FormatPreviewDrawsTheChosenFormat) {
  constexpr int kPreview = 1135;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<uint32_t> format1, format2;
  Run(dialog, {{Group(0)}, {kBlank}, {IDOK}, {kFormat2}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i == 3) format1 = ControlPixels(page, kPreview);
    if (i != 4) return;
    format2 = ControlPixels(page, kPreview);
    const std::string path = picker_test::PictureFolder() + "/picker-format-folded.png";
    EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
  });
  ASSERT_FALSE(format1.empty());
  EXPECT_FALSE(AllOneColour(format1));
  EXPECT_FALSE(AllOneColour(format2));
  EXPECT_NE(format1, format2);
}

}  // namespace

namespace {

std::set<uint32_t> Colours(const std::vector<uint32_t>& pixels) { return {pixels.begin(), pixels.end()}; }

// Catches a chosen format button drawn like the other one, or one that keeps its
// chosen look once the other format is chosen.
TEST_F(PickerTest, ChosenFormatButtonLooksChosen) {
  constexpr int kFormat1 = 1001;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<uint32_t> first1, first2, second1, second2;
  Run(dialog, {{Group(0)}, {kBlank}, {IDOK}, {kFormat2}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i == 3) {
      first1 = ControlPixels(page, kFormat1);
      first2 = ControlPixels(page, kFormat2);
      const std::string path = picker_test::PictureFolder() + "/picker-format-first-chosen.png";
      EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
    }
    if (i != 4) return;
    second1 = ControlPixels(page, kFormat1);
    second2 = ControlPixels(page, kFormat2);
    const std::string path = picker_test::PictureFolder() + "/picker-format-second-chosen.png";
    EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
  });
  ASSERT_FALSE(first1.empty());
  ASSERT_FALSE(second2.empty());
  // A chosen look that only shifts or sinks the same colours is not seen as chosen.
  EXPECT_NE(Colours(first1), Colours(second1));
  EXPECT_NE(Colours(first2), Colours(second2));
}

// Catches a construction preview that shows nothing or does not follow the option.
TEST_F(PickerTest, ConstructionPreviewDrawsTheChosenOption) {
  constexpr int kPreview = 1134;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<uint32_t> readyMade, blank;
  Run(dialog, {{Group(0)}, {kBlank}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i == 1) readyMade = ControlPixels(page, kPreview);
    if (i != 2) return;
    blank = ControlPixels(page, kPreview);
    const std::string path = picker_test::PictureFolder() + "/picker-construction-preview.png";
    EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
  });
  ASSERT_FALSE(readyMade.empty());
  EXPECT_FALSE(AllOneColour(readyMade));
  EXPECT_FALSE(AllOneColour(blank));
  EXPECT_NE(readyMade, blank);
}

// Catches a calendar type page whose preview stays empty or does not follow the type
// and the orientation: monthly vertical, then yearly vertical, then yearly horizontal.
TEST_F(PickerTest, CalendarTypePreviewFollowsTheChoices) {
  constexpr int kPreview = 1136;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  std::vector<std::vector<uint32_t>> shown;
  Run(dialog, {{Group(8)}, {kBlank}, {IDOK}, {1078}, {1080}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i >= 3) shown.push_back(ControlPixels(page, kPreview));
  });
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& pixels : shown) {
    ASSERT_FALSE(pixels.empty());
    EXPECT_FALSE(AllOneColour(pixels));
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
}

}  // namespace

namespace {

// Catches a sticker stock list that stays a blank box (its owner-drawn items never
// drawn) and a click that chooses blind: each row shows its stock's name, and the
// clicked row is chosen and drawn so.
TEST_F(PickerTest, StickerStocksAreDrawnAndTheClickedOneChosen) {
  constexpr int kStickers = 1097;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  int chosen = -1;
  Run(dialog, {{Group(13)}, {kBlank}, {IDOK}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i != 3) return;
    HWND list = ::GetDlgItem(page, kStickers);
    ASSERT_TRUE(::IsWindowVisible(list));
    const int rowHeight = static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const int rows = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    ASSERT_EQ(rows, 6);
    headless::Click(list, 60, rowHeight * 3 + rowHeight / 2);
    headless::PumpMessages();
    chosen = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(headless::ReadPixels(list, pixels, width, height));
    const uint32_t highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t highlightRgb = ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);
    for (int row = 0; row < rows; ++row) {
      const std::vector<uint32_t> band(pixels.begin() + row * rowHeight * width,
                                       pixels.begin() + (row + 1) * rowHeight * width);
      EXPECT_FALSE(AllOneColour(band)) << "row " << row << " shows no name";
      const bool lit = std::count(band.begin(), band.end(), highlightRgb) > static_cast<long>(band.size()) / 3;
      EXPECT_EQ(lit, row == 3) << "row " << row;
    }
    const std::string path = picker_test::PictureFolder() + "/picker-sticker-stocks.png";
    EXPECT_TRUE(headless::SavePng(dialog.m_hWnd, path.c_str(), true)) << path;
  });
  EXPECT_EQ(chosen, 3);
}

}  // namespace

namespace {

// Catches a calendar kind that loses its chosen mark once the month calendar takes the
// focus.
TEST_F(PickerTest, TheCalendarKindKeepsItsMarkWhileTheMonthIsChosen) {
  constexpr int kMonthly = 1079, kMonthCalendar = 1218;
  RProjectPickerDlg dialog(nullptr, 1);
  dialog.SetLabelFolders({});
  bool marked = false, markedAfter = false;
  Run(dialog, {{Group(8)}, {kBlank}, {IDOK}, {kMonthly}, {IDCANCEL}}, [&](HWND page, size_t i) {
    if (i != 4) return;
    marked = (::SendDlgItemMessageA(page, kMonthly, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    ::SetFocus(::GetDlgItem(page, kMonthCalendar));
    headless::PumpMessages();
    markedAfter = (::SendDlgItemMessageA(page, kMonthly, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  });
  EXPECT_TRUE(marked);
  EXPECT_TRUE(markedAfter) << "the mark went with the focus";
}

}  // namespace
