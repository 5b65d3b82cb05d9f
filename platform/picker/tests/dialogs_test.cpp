// Each template becomes a dialog on the headless display with the controls the
// picker, its pages and the calendar dialogs bind by id; the pages as children of
// the picker, as the picker shows them.
#include "picker_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "win/commctrl.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/gdi.h"
#include "win/resource.h"
#include "win/window.h"

using namespace picker_tests;

namespace {

struct Control {
  int id;
  const char* className;
};

struct Template {
  int id;
  std::vector<Control> controls;
};

std::vector<Control> Buttons(int first, int last) {
  std::vector<Control> controls;
  for (int id = first; id <= last; ++id) controls.push_back({id, "Button"});
  return controls;
}

std::vector<Control> With(std::vector<Control> controls, std::initializer_list<Control> more) {
  controls.insert(controls.end(), more);
  return controls;
}

// The size of the page backgrounds, and the place where the pages put their OK button.
constexpr int kBackgroundWidth = 640, kBackgroundHeight = 496;
constexpr RECT kOkButtonPlace{554, 456, 554 + 80, 456 + 28};

// The pictures that a page's owner-drawn buttons show first, by template and
// control, so that the saved picture shows the page as the user meets it.
const std::map<std::pair<int, int>, int>& FirstPictures() {
  static const std::map<std::pair<int, int>, int> pictures = [] {
    std::map<std::pair<int, int>, int> p;
    const int groups[] = {25092, 25095, 25131, 25098, 25122, 25128, 25134, 25101, 25104,
                          25107, 25119, 25110, 25113, 25125, 25116, 25082, 25085};
    for (int i = 0; i < 17; ++i) p[{141, 1010 + i}] = groups[i];
    p[{141, 1027}] = 27015;
    p[{131, 1015}] = 25181;
    p[{131, 1045}] = 25178;
    p[{1706, 1078}] = 25681;
    p[{1706, 1079}] = 25672;
    p[{1706, 1080}] = 25673;
    p[{1706, 1081}] = 25670;
    p[{132, 1001}] = 25245;
    p[{132, 1044}] = 25248;
    for (int page : {131, 1706, 132, 136, 143, 135}) {
      p[{page, IDOK}] = 25730;
      p[{page, IDCANCEL}] = 25727;
    }
    for (int dialog : {1000, 1001}) {
      p[{dialog, IDOK}] = 22206;
      p[{dialog, IDCANCEL}] = 22212;
    }
    return p;
  }();
  return pictures;
}

void DrawBitmap(HDC dc, const RECT& place, int bitmapId) {
  HBITMAP bitmap = LoadBitmapA(Library(), MAKEINTRESOURCEA(bitmapId));
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  StretchBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, memory, 0, 0,
             info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

// Draws what the page's code draws: its background and its buttons' pictures. The
// creation parameter is the template id.
INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM, LPARAM lParam) {
  int templateId = static_cast<int>(GetWindowLongPtrA(page, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(page, DWLP_USER, lParam);
    return TRUE;
  }
  if (msg == WM_PAINT && templateId != 1705) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(page, &paint);
    if (templateId == 1000 || templateId == 1001) {
      RECT client;
      GetClientRect(page, &client);
      DrawBitmap(dc, client, 10004);
    } else {
      DrawBitmap(dc, RECT{0, 0, kBackgroundWidth, kBackgroundHeight}, 25001);
    }
    EndPaint(page, &paint);
    return FALSE;  // the dialog class still draws the frame and caption
  }
  if (msg == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    auto found = FirstPictures().find({templateId, static_cast<int>(item->CtlID)});
    if (found != FirstPictures().end()) DrawBitmap(item->hDC, item->rcItem, found->second);
    return TRUE;
  }
  return FALSE;
}

std::string PictureFolder() {
  const char* base = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path() / "zyl_picker_pictures";
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

void ExpectControls(HWND dialog, const Template& t) {
  for (const Control& c : t.controls) {
    HWND control = GetDlgItem(dialog, c.id);
    if (!control) {
      ADD_FAILURE() << "template " << t.id << " has no control " << c.id;
      continue;
    }
    EXPECT_STRCASEEQ(ClassOf(control).c_str(), c.className) << "template " << t.id << " control " << c.id;
  }
}

class PickerDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    ASSERT_NE(Library(), nullptr);
  }
};

const Control kOk{1, "Button"}, kBack{2, "Button"};

// Catches a page control that the page binds but the template lacks, or one of the
// wrong kind (a list where a combo box is bound, a static where a button is).
TEST_F(PickerDialogs, PagesBecomeChildrenOfThePickerWithTheirControls) {
  const std::vector<Template> pages = {
      {141, Buttons(1010, 1027)},
      {131, {kOk, kBack, {1015, "Button"}, {1045, "Button"}, {1030, "Static"}, {1029, "Static"},
             {1134, "Static"}}},
      {1706, With(Buttons(1078, 1081), {kOk, kBack, {1091, "Static"}, {1073, "Static"}, {1074, "Static"},
                                        {1075, "Static"}, {1076, "Static"}, {1136, "Static"},
                                        {1218, MONTHCAL_CLASSA}})},
      {132, {kOk, kBack, {1023, "ComboBox"}, {1091, "Static"}, {1097, "ListBox"}, {1082, "Static"},
             {1083, "Static"}, {1084, "Static"}, {1085, "Static"}, {1086, "Static"}, {1087, "Static"},
             {1001, "Button"}, {1044, "Button"}, {1045, "Button"}, {1002, "Button"}, {1046, "Button"},
             {1047, "Button"}, {1135, "Static"}, {1104, "Static"}}},
      {136, {kOk, kBack, {1023, "ComboBox"}, {1091, "Static"}, {1098, "ListBox"}, {0xFFFF, "Static"}}},
      {143, {kOk, kBack, {1171, "ListBox"}, {1172, "Static"}}},
      {135, {kOk, kBack, {1146, "Static"}, {1100, "Static"}, {1099, "ListBox"}, {1217, "Static"},
             {1148, "Button"}}},
  };
  for (const Template& t : pages) {
    SCOPED_TRACE(t.id);
    HWND picker = CreateDialogParamA(Library(), MAKEINTRESOURCEA(1705), nullptr, PageProc, 1705);
    ASSERT_NE(picker, nullptr);
    RECT pickerClient;
    GetClientRect(picker, &pickerClient);
    ShowWindow(picker, SW_SHOW);
    HWND page = CreateDialogParamA(Library(), MAKEINTRESOURCEA(t.id), picker, PageProc, t.id);
    ASSERT_NE(page, nullptr) << "template " << t.id;
    EXPECT_EQ(GetParent(page), picker);
    RECT pageClient;
    GetClientRect(page, &pageClient);
    EXPECT_EQ(pageClient.right, pickerClient.right) << "a page fills the picker";
    EXPECT_EQ(pageClient.bottom, pickerClient.bottom) << "a page fills the picker";
    ExpectControls(page, t);
    ShowWindow(page, SW_SHOW);
    win::headless::PumpMessages();
    std::string path = PictureFolder() + "/picker_page_" + std::to_string(t.id) + ".png";
    EXPECT_TRUE(win::headless::SavePng(picker, path.c_str(), true));
    DestroyWindow(picker);
  }
}

// Catches a page too small for the OK button the pages place, or one wider than its
// background, which would leave a stripe unpainted.
TEST_F(PickerDialogs, PagesHoldTheirButtonsAndBackground) {
  HWND picker = CreateDialogParamA(Library(), MAKEINTRESOURCEA(1705), nullptr, PageProc, 1705);
  ASSERT_NE(picker, nullptr);
  RECT client;
  GetClientRect(picker, &client);
  EXPECT_GE(client.right, kOkButtonPlace.right);
  EXPECT_GE(client.bottom, kOkButtonPlace.bottom);
  EXPECT_LE(client.right, kBackgroundWidth);
  for (int id : {25001, 25074, 25303, 25310}) {
    HBITMAP bitmap = LoadBitmapA(Library(), MAKEINTRESOURCEA(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, kBackgroundWidth) << id;
    EXPECT_EQ(info.bmHeight, kBackgroundHeight) << id;
    DeleteObject(bitmap);
  }
  DestroyWindow(picker);
}

// Catches a calendar dialog without the month calendar, its picture or year display,
// or its OK and Cancel buttons.
TEST_F(PickerDialogs, CalendarDialogsHaveTheirControls) {
  const std::vector<Template> dialogs = {
      {1001, {kOk, {IDCANCEL, "Button"}, {1218, MONTHCAL_CLASSA}, {1253, "Static"}}},
      {1000, {kOk, {IDCANCEL, "Button"}, {1218, MONTHCAL_CLASSA}, {1248, "Static"}}},
  };
  for (const Template& t : dialogs) {
    SCOPED_TRACE(t.id);
    HWND dialog = CreateDialogParamA(Library(), MAKEINTRESOURCEA(t.id), nullptr, PageProc, t.id);
    ASSERT_NE(dialog, nullptr) << "template " << t.id;
    ExpectControls(dialog, t);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    win::headless::PumpMessages();
    std::string path = PictureFolder() + "/picker_calendar_" + std::to_string(t.id) + ".png";
    EXPECT_TRUE(win::headless::SavePng(dialog, path.c_str(), true));
    DestroyWindow(dialog);
  }
}

// Catches the calendar type page losing the caption that its page sets anyway.
TEST_F(PickerDialogs, CalendarTypeCaptionIsTheQuotedText) {
  HWND picker = CreateDialogParamA(Library(), MAKEINTRESOURCEA(1705), nullptr, PageProc, 1705);
  ASSERT_NE(picker, nullptr);
  HWND page = CreateDialogParamA(Library(), MAKEINTRESOURCEA(1706), picker, PageProc, 0);
  ASSERT_NE(page, nullptr);
  char text[64] = {};
  GetDlgItemTextA(page, 1091, text, sizeof text);
  EXPECT_STREQ(text, "Seleziona mese e anno");
  DestroyWindow(picker);
}

}  // namespace
