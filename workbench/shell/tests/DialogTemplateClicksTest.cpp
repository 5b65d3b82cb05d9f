// Every dialog template of the program with a group box, made and clicked as a user
// clicks it: each control the group box frames takes the press on its centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/commctrl.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/resource.h"
#include "win/resource_readers.h"
#include "win/window.h"

namespace {

namespace res = zyl::win::resource;

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus; FALSE for the rest leaves
// them to its default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The module is kept with the name because a resource name is unique only within its module.
struct Template {
  HMODULE module;
  std::string name;  // "#n" for a number
  res::DialogTemplate layout;
};

// "#1530" becomes the integer resource 1530. Any other name comes back as a pointer into `name`,
// valid only as long as that string lives.
LPCSTR NameArgument(const std::string& name) {
  return name[0] == '#' ? MAKEINTRESOURCEA(std::stoi(name.substr(1))) : name.c_str();
}

// Called once for each dialog resource, with the result vector passed through `param`.
// IS_INTRESOURCE is tested first because an integer id is not a pointer to text. A template that
// cannot be read is left out.
BOOL CALLBACK CollectTemplate(HMODULE module, LPCSTR, LPSTR name, LONG_PTR param) {
  auto& found = *reinterpret_cast<std::vector<Template>*>(param);
  Template t{module, IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(name)) : name, {}};
  if (auto bytes = res::resource_bytes(module, NameArgument(t.name), RT_DIALOG))
    if (auto layout = res::read_dialog(*bytes)) {
      t.layout = std::move(*layout);
      found.push_back(std::move(t));
    }
  // FALSE would end the enumeration here.
  return TRUE;
}

bool HasGroupBox(const res::DialogTemplate& layout) {
  // In a dialog template the ordinal 0x80 means the Button class. The button kind sits in the low
  // four style bits, so the others are masked off before comparing.
  for (const res::DialogItem& item : layout.items)
    if (item.class_name.is_ordinal() && item.class_name.ordinal == 0x80 && (item.style & 0xF) == BS_GROUPBOX)
      return true;
  return false;
}

// Classes the program registers itself (its own controls) stand in as plain windows.
void RegisterStandIns(const res::DialogTemplate& layout) {
  for (const res::DialogItem& item : layout.items) {
    if (!item.class_name.is_text()) continue;
    const std::string name(item.class_name.text.begin(), item.class_name.text.end());
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, name.c_str(), &wc)) continue;
    static std::vector<std::string> names;
    names.push_back(name);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = names.back().c_str();
    RegisterClassA(&wc);
  }
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// Group boxes and plain labels let the mouse through; every other control takes it.
bool TakesTheMouse(HWND child) {
  const std::string cls = ClassOf(child);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  if (cls == "Button") return (style & 0xF) != BS_GROUPBOX;
  if (cls == "Static") return (style & SS_NOTIFY) != 0;
  return true;
}

// The control a user sees on top at `point` (dialog client coordinates).
HWND ClickableAt(HWND dialog, POINT point) {
  // GW_CHILD starts at the top of the Z order and GW_HWNDNEXT goes down, so the first match is the
  // topmost.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c) || !TakesTheMouse(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    // The rectangle is converted from screen to dialog coordinates as two points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    if (PtInRect(&r, point)) return c;
  }
  return nullptr;
}

// Clicks the centre of `control`: true when the press reached it (or a window of its own).
bool ClickReaches(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(dialog, &centre);
  win::headless::Click(dialog, centre.x, centre.y);
  bool reached = false;
  MSG msg;
  // The limit ends the loop even if handlers keep posting new messages.
  for (int guard = 0; guard < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    // A child counts too, such as the edit field inside a combo box.
    if (msg.message == WM_LBUTTONDOWN && (msg.hwnd == control || IsChild(control, msg.hwnd))) reached = true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // A list left open, or a capture still held, could take the next control's click.
  if (ClassOf(control) == "ComboBox") SendMessageA(control, CB_SHOWDROPDOWN, FALSE, 0);
  ReleaseCapture();
  win::headless::PumpMessages();
  return reached;
}

class DialogTemplateClicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen size is shared by the whole process, so TearDown sets 1024 by 768 again for the
    // tests that follow.
    win::headless::SetScreen(1600, 1200, 32);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DialogClicksHost";
    RegisterClassA(&wc);
    host = CreateWindowExA(0, "DialogClicksHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 1200, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_TRUE(host);
  }
  void TearDown() override {
    DestroyWindow(host);
    win::headless::SetScreen(1024, 768, 32);
  }
  HWND host = nullptr;
};

// Catches a group box, made before the controls it frames, that takes their clicks:
// the calendar grid style's check boxes and the mail wizard's fields among them.
TEST_F(DialogTemplateClicksTest, EveryControlInsideAGroupBoxTakesItsClick) {
  std::vector<Template> templates;
  EnumResourceNamesA(nullptr, RT_DIALOG, CollectTemplate, reinterpret_cast<LONG_PTR>(&templates));
  HMODULE netweave = LoadLibraryA(NETWEAVE_MODULE);
  ASSERT_TRUE(netweave);
  EnumResourceNamesA(netweave, RT_DIALOG, CollectTemplate, reinterpret_cast<LONG_PTR>(&templates));
  int dialogs = 0, clicked = 0;
  bool gridStyleBold = false, mailName = false;
  for (const Template& t : templates) {
    if (!HasGroupBox(t.layout)) continue;
    SCOPED_TRACE(t.name);
    // Must come before the dialog is created, which needs the classes.
    RegisterStandIns(t.layout);
    HWND dialog = CreateDialogParamA(t.module, NameArgument(t.name), host, PlainDialogProc, 0);
    ASSERT_TRUE(dialog);
    ++dialogs;
    // ClickableAt passes over windows that are not visible, so without this nothing would be
    // collected.
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(GetAncestor(dialog, GA_ROOT));
    win::headless::PumpMessages();
    // Collected in full before the first click, since a click may enable, hide or cover other
    // controls. A control framed by two nested boxes is listed, and clicked, twice.
    std::vector<HWND> inside;
    for (HWND box = GetWindow(dialog, GW_CHILD); box; box = GetWindow(box, GW_HWNDNEXT)) {
      if (ClassOf(box) != "Button" || (GetWindowLongA(box, GWL_STYLE) & 0xF) != BS_GROUPBOX) continue;
      RECT frame;
      GetWindowRect(box, &frame);
      for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        // The centre decides: with a frame from 10 to 110, a control from 100 to 140 has its
        // centre at 120 and is not counted as inside.
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        POINT local = centre;
        ScreenToClient(dialog, &local);
        // Leaves out disabled controls, plain labels and controls covered by another one, none of
        // which should get the press.
        if (c != box && IsWindowEnabled(c) && PtInRect(&frame, centre) && ClickableAt(dialog, local) == c)
          inside.push_back(c);
      }
    }
    for (HWND c : inside) {
      const int id = GetDlgCtrlID(c);
      EXPECT_TRUE(ClickReaches(dialog, c)) << "control " << id << " (" << ClassOf(c) << ")";
      ++clicked;
      gridStyleBold |= t.name == "#1530" && id == 1004;
      mailName |= t.module == netweave && t.name == "#113" && id == 214;
    }
    DestroyWindow(dialog);
  }
  // Without these minimums, an enumeration that found no templates would pass with nothing
  // clicked.
  EXPECT_GT(dialogs, 10);
  EXPECT_GT(clicked, 50);
  EXPECT_TRUE(gridStyleBold) << "the calendar grid style's Grassetto was not clicked";
  EXPECT_TRUE(mailName) << "the mail wizard's name was not clicked";
}

}  // namespace
