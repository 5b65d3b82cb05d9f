#include <gtest/gtest.h>

#include <vector>

#include "controls_test_ids.h"
#include "controls_test_support.h"
#include "win/resource.h"

namespace controlstest {

namespace {

using win::headless::Key;

HINSTANCE TestModule() { return nullptr; }

struct Recorder {
  std::vector<int> commands;
  LPARAM initParam = 0;
  HWND initFocus = nullptr;
  BOOL initAnswer = TRUE;
};

INT_PTR CALLBACK RecordingDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* rec = reinterpret_cast<Recorder*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      rec = reinterpret_cast<Recorder*>(lParam);
      rec->initParam = lParam;
      rec->initFocus = reinterpret_cast<HWND>(wParam);
      return rec->initAnswer;
    case WM_COMMAND:
      if (!rec) return FALSE;
      if (HIWORD(wParam) == BN_CLICKED) rec->commands.push_back(LOWORD(wParam));
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default: return FALSE;
  }
}

class DialogTest : public ControlsTest {
 protected:
  // A modeless dialog of the test resources, shown and active.
  HWND Open(int id) {
    HWND dialog = CreateDialogParamA(TestModule(), MAKEINTRESOURCEA(id), nullptr, RecordingDialogProc,
                                     reinterpret_cast<LPARAM>(&rec_));
    if (dialog) {
      ShowWindow(dialog, SW_SHOW);
      SetForegroundWindow(dialog);
      Pump(dialog);
    }
    return dialog;
  }
  // Delivers queued input through the dialog's navigation, as a message loop does.
  void Pump(HWND dialog) {
    MSG msg;
    for (int guard = 0; guard < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
      if (!IsDialogMessageA(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }
  void Press(HWND dialog, UINT key) {
    Key(key);
    Pump(dialog);
  }
  void Chord(HWND dialog, UINT modifier, UINT key) {
    win::headless::Chord({modifier}, key);
    Pump(dialog);
  }
  int FocusId() { return GetDlgCtrlID(GetFocus()); }

  Recorder rec_;
};

// Tab walks the WS_TABSTOP controls in template order and wraps; Shift+Tab walks
// back. Statics, the group box and unchecked radio buttons are skipped.
TEST_F(DialogTest, TabOrderFollowsTabStops) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(rec_.initFocus, GetDlgItem(dialog, IDC_NAME));
  EXPECT_EQ(FocusId(), IDC_NAME);
  CheckRadioButton(dialog, IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_A);  // the others leave the tab order
  const int forward[] = {IDC_RADIO_A, IDC_CHECK, IDOK, IDCANCEL, IDC_APPLY, IDC_NAME};
  for (int id : forward) {
    Press(dialog, VK_TAB);
    EXPECT_EQ(FocusId(), id);
  }
  Chord(dialog, VK_SHIFT, VK_TAB);
  EXPECT_EQ(FocusId(), IDC_APPLY);
  DestroyWindow(dialog);
}

// Arrows move inside the radio group (wrapping at its ends) and check the automatic
// radio buttons; the group ends at the next WS_GROUP.
TEST_F(DialogTest, ArrowsStayInGroup) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  SetFocus(GetDlgItem(dialog, IDC_RADIO_A));
  Press(dialog, VK_DOWN);
  EXPECT_EQ(FocusId(), IDC_RADIO_B);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_B), static_cast<UINT>(BST_CHECKED));
  Press(dialog, VK_DOWN);
  Press(dialog, VK_DOWN);
  EXPECT_EQ(FocusId(), IDC_RADIO_A);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_A), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_B), static_cast<UINT>(BST_UNCHECKED));
  Press(dialog, VK_UP);
  EXPECT_EQ(FocusId(), IDC_RADIO_C);
  // The checked radio button is the group's tab stop.
  Press(dialog, VK_TAB);
  Chord(dialog, VK_SHIFT, VK_TAB);
  EXPECT_EQ(FocusId(), IDC_RADIO_C);
  DestroyWindow(dialog);
}

// The group box, made before the radio buttons it frames, lets the mouse through to
// them; a click on its own frame goes to the dialog beneath it.
TEST_F(DialogTest, ClicksGoThroughTheGroupBoxToItsControls) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  for (int id : {IDC_RADIO_B, IDC_RADIO_C}) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(dialog, &centre);
    win::headless::Click(dialog, centre.x, centre.y);
    Pump(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, id), static_cast<UINT>(BST_CHECKED)) << id;
    EXPECT_EQ(FocusId(), id);
  }
  EXPECT_EQ(rec_.commands, (std::vector<int>{IDC_RADIO_B, IDC_RADIO_C}));
  RECT frame;
  GetWindowRect(GetDlgItem(dialog, IDC_GROUP), &frame);
  POINT inside{frame.right - 4, frame.bottom - 4};
  ScreenToClient(dialog, &inside);
  EXPECT_EQ(ChildWindowFromPoint(dialog, inside), GetDlgItem(dialog, IDC_GROUP));
  win::headless::Click(dialog, inside.x, inside.y);
  MSG msg;
  bool dialogPressed = false, groupPressed = false;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    dialogPressed |= msg.hwnd == dialog && msg.message == WM_LBUTTONDOWN;
    groupPressed |= msg.hwnd == GetDlgItem(dialog, IDC_GROUP);
    DispatchMessageA(&msg);
  }
  EXPECT_TRUE(dialogPressed);
  EXPECT_FALSE(groupPressed);
  DestroyWindow(dialog);
}

// Enter presses the default button (or the focused push button), DM_SETDEFID moves
// the default, and Esc answers IDCANCEL.
TEST_F(DialogTest, EnterAndEscape) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  SendMessageA(dialog, DM_SETDEFID, IDC_APPLY, 0);
  Press(dialog, VK_RETURN);  // focus in the edit
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  Press(dialog, VK_RETURN);
  EXPECT_EQ(rec_.commands, (std::vector<int>{IDC_APPLY, IDCANCEL}));
  EXPECT_FALSE(IsWindowVisible(dialog));  // EndDialog hides a modeless dialog
  DestroyWindow(dialog);

  DriveNextModal([](HWND) { Key(VK_ESCAPE); });
  Recorder modal;
  EXPECT_EQ(DialogBoxParamA(TestModule(), MAKEINTRESOURCEA(IDD_NAVIGATION), nullptr, RecordingDialogProc,
                            reinterpret_cast<LPARAM>(&modal)),
            IDCANCEL);
  DriveNextModal([](HWND) { Key(VK_RETURN); });
  EXPECT_EQ(DialogBoxParamA(TestModule(), MAKEINTRESOURCEA(IDD_NAVIGATION), nullptr, RecordingDialogProc,
                            reinterpret_cast<LPARAM>(&modal)),
            IDOK);
  EXPECT_EQ(modal.initParam, reinterpret_cast<LPARAM>(&modal));
}

// A dialog whose start sets no focus gets it on its first tab stop once it is activated,
// so that Escape still reaches it.
TEST_F(DialogTest, StartWithoutFocusFocusesTheFirstTabStopOnActivation) {
  rec_.initAnswer = FALSE;
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(FocusId(), IDC_NAME);
  Press(dialog, VK_ESCAPE);
  EXPECT_EQ(rec_.commands, (std::vector<int>{IDCANCEL}));
  DestroyWindow(dialog);
}

// Alt+letter and, where the focus takes no characters, the plain letter pick the
// control of a mnemonic; a label's mnemonic focuses the control after it.
TEST_F(DialogTest, Mnemonics) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  Chord(dialog, VK_MENU, 'N');
  EXPECT_EQ(FocusId(), IDC_NAME);
  Chord(dialog, VK_MENU, 'V');
  EXPECT_EQ(FocusId(), IDC_CHECK);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECK), static_cast<UINT>(BST_CHECKED));
  Press(dialog, 'B');  // a check box takes no letters: the mnemonic of "Opzione &B"
  EXPECT_EQ(FocusId(), IDC_RADIO_B);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_B), static_cast<UINT>(BST_CHECKED));
  Press(dialog, 'P');
  EXPECT_EQ(rec_.commands.back(), IDC_APPLY);
  // In the edit, letters are text.
  SetFocus(GetDlgItem(dialog, IDC_NAME));
  SendDlgItemMessageA(dialog, IDC_NAME, EM_SETSEL, 0, -1);
  Press(dialog, 'A');
  EXPECT_EQ(ItemText(dialog, IDC_NAME), "a");
  DestroyWindow(dialog);
}

// Item calls: numbers with their range checks, radio groups, texts; dialog units
// follow the template's font, which every control received.
TEST_F(DialogTest, ItemCallsAndUnits) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  BOOL ok = FALSE;
  SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-42), TRUE);
  EXPECT_EQ(ItemText(dialog, IDC_NAME), "-42");
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, IDC_NAME, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  GetDlgItemInt(dialog, IDC_NAME, &ok, FALSE);
  EXPECT_FALSE(ok);
  SetDlgItemTextA(dialog, IDC_NAME, "12x");
  GetDlgItemInt(dialog, IDC_NAME, &ok, TRUE);
  EXPECT_FALSE(ok);
  SetDlgItemTextA(dialog, IDC_NAME, "99999999999");
  GetDlgItemInt(dialog, IDC_NAME, &ok, TRUE);
  EXPECT_FALSE(ok);

  EXPECT_TRUE(CheckRadioButton(dialog, IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_C));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_C), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_A), static_cast<UINT>(BST_UNCHECKED));

  auto font = SendMessageA(dialog, WM_GETFONT, 0, 0);
  EXPECT_NE(font, 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_NAME, WM_GETFONT, 0, 0), font);
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  RECT edit;
  GetWindowRect(GetDlgItem(dialog, IDC_NAME), &edit);
  EXPECT_EQ(edit.right - edit.left, 110 * units.right / 4);
  EXPECT_EQ(edit.bottom - edit.top, 14 * units.bottom / 8);
  DestroyWindow(dialog);
}

// The in-memory forms take a template as loaded from resources.
TEST_F(DialogTest, IndirectTemplates) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_NAVIGATION), RT_DIALOG);
  ASSERT_TRUE(found);
  auto* bytes = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(nullptr, found)));
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& r) -> INT_PTR {
    return GetDlgItem(r.window, IDC_RADIO_C) ? IDOK : IDABORT;
  });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, bytes, nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&rec_)),
            IDOK);
  HWND modeless = CreateDialogIndirectParamA(nullptr, bytes, nullptr, RecordingDialogProc,
                                             reinterpret_cast<LPARAM>(&rec_));
  ASSERT_TRUE(modeless);
  EXPECT_FALSE(IsWindowVisible(modeless));  // no WS_VISIBLE in the template
  DestroyWindow(modeless);
}

// A missing or damaged template gives -1 / NULL, never a crash.
TEST_F(DialogTest, MissingTemplate) {
  EXPECT_EQ(DialogBoxParamA(TestModule(), MAKEINTRESOURCEA(9999), nullptr, RecordingDialogProc, 0), -1);
  EXPECT_EQ(CreateDialogParamA(TestModule(), MAKEINTRESOURCEA(9999), nullptr, RecordingDialogProc, 0), nullptr);
  const uint8_t cut[] = {0x01, 0x00, 0xFF, 0xFF};  // a DIALOGEX head and nothing more
  std::vector<uint8_t> padded(cut, cut + sizeof cut);
  padded.resize(64 * 1024, 0xFF);
  EXPECT_EQ(DialogBoxIndirectParamA(TestModule(), reinterpret_cast<LPCDLGTEMPLATEA>(padded.data()), nullptr,
                                    RecordingDialogProc, 0),
            -1);
}

// The dialog looks like a classic dialog: saved as a picture to be looked at.
TEST_F(DialogTest, SavedAsPicture) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  SetDlgItemTextA(dialog, IDC_NAME, "Citt\xE0");
  CheckRadioButton(dialog, IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_B);
  CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
  win::headless::PumpMessages();
  std::string path = PictureFolder() + "/navigation_dialog.png";
  EXPECT_TRUE(win::headless::SavePng(dialog, path.c_str(), true));
  DestroyWindow(dialog);
}

// Catches dialog navigation that swallows Alt+Space instead of letting the system
// menu open.
TEST_F(DialogTest, AltSpaceOpensTheSystemMenu) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  bool opened = false;
  DriveNextModal([&](HWND) {
    opened = true;
    win::headless::Key(VK_ESCAPE);
  });
  Chord(dialog, VK_MENU, VK_SPACE);
  EXPECT_TRUE(opened);
  DestroyWindow(dialog);
}

// Catches a partial repaint whose frame painting covers the controls outside the
// repainted area.
TEST_F(DialogTest, PartialRepaintKeepsTheOtherControls) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  win::headless::PumpMessages();
  std::vector<uint32_t> before, after;
  int width = 0, height = 0;
  ASSERT_TRUE(win::headless::ReadPixels(dialog, before, width, height));
  RECT corner{0, 0, 4, 4};
  InvalidateRect(dialog, &corner, TRUE);
  UpdateWindow(dialog);
  win::headless::PumpMessages();
  ASSERT_TRUE(win::headless::ReadPixels(dialog, after, width, height));
  EXPECT_TRUE(before == after);
  DestroyWindow(dialog);
}

// Catches a control-parent child that Tab, mnemonics or Enter do not reach from
// its parent dialog, and a hidden one that still takes the focus.
TEST_F(DialogTest, ControlParentChildIsNavigatedWithItsParent) {
  HWND dialog = Open(IDD_NAVIGATION);
  ASSERT_TRUE(dialog);
  HWND inner = CreateWindowExA(WS_EX_CONTROLPARENT, "#32770", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, dialog,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(900)), nullptr, nullptr);
  ASSERT_TRUE(inner);
  HWND first = CreateWindowExA(0, "Button", "Primo", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 40,
                               14, inner, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(901)), nullptr, nullptr);
  HWND second = CreateWindowExA(0, "Button", "&Zeta", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 50, 0,
                                40, 14, inner, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(902)), nullptr, nullptr);
  ASSERT_TRUE(first && second);

  // Shift+Tab from the dialog's first control wraps to the child's last one, Tab
  // from there leaves the child again.
  HWND start = GetNextDlgTabItem(dialog, nullptr, FALSE);
  SetFocus(start);
  Chord(dialog, VK_SHIFT, VK_TAB);
  EXPECT_EQ(GetFocus(), second);
  Chord(dialog, VK_SHIFT, VK_TAB);
  EXPECT_EQ(GetFocus(), first);
  Press(dialog, VK_TAB);
  Press(dialog, VK_TAB);
  EXPECT_EQ(GetFocus(), start);
  EXPECT_EQ(GetNextDlgTabItem(inner, first, FALSE), second);

  // The child's mnemonic from the parent; Enter on the child's push button clicks it
  // for the child, not the parent.
  Chord(dialog, VK_MENU, 'Z');
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  SetFocus(first);
  rec_.commands.clear();
  Press(dialog, VK_RETURN);
  EXPECT_TRUE(rec_.commands.empty());

  ShowWindow(inner, SW_HIDE);
  SetFocus(start);
  Chord(dialog, VK_SHIFT, VK_TAB);
  EXPECT_NE(GetParent(GetFocus()), inner);
  DestroyWindow(dialog);
}

}  // namespace

}  // namespace controlstest
