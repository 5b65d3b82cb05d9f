/*
 * Drives the DDX and DDV functions through a dialog created in the headless window layer. A test
 * stores a lambda in the dialog; UpdateData reaches it through DoDataExchange, with FALSE loading
 * variables into controls and TRUE saving them back. The tests then compare control text,
 * selections and variables. Refused input shows up as a recorded message box, so the record is
 * cleared just before an exchange whose requests are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "mfc/CDialog.h"
#include "mfc/DataExchange.h"
#include "test_resource_ids.h"
#include "test_text.h"
#include "win/detail/headless.h"

namespace {

class CExchangeDialog : public CDialog {
 public:
  CExchangeDialog() : CDialog(IDD_DATA) {}
  std::function<void(CDataExchange*)> exchange;
  void DoDataExchange(CDataExchange* dx) override {
    // Calling an empty std::function throws std::bad_function_call, so an exchange that runs
    // before a test has set the lambda does nothing.
    if (exchange) exchange(dx);
  }
};

class DataExchangeTest : public testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    // Create makes the dialog modeless, so control returns to the test while the window stays
    // open. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(dialog.Create(IDD_DATA));
    dialog.ShowWindow(SW_SHOW);
  }

  std::string Text(int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.Bytes();
  }

  // Loads `value` into the number edit, expects `shown`; then saves `typed` and
  // expects `saved`, or, with none, the refusal `message` with the focus back on the
  // edit and its text selected.
  template <class T>
  void RoundTrip(T value, const char* shown, const char* typed, std::optional<T> saved, const char* message = "") {
    SCOPED_TRACE(typed);
    // Working on a copy keeps value intact, so a refusal can be shown to have left the variable
    // unchanged.
    T member = value;
    // The lambda refers to a local, so it is valid until this call returns; the next exchange must
    // install its own lambda first.
    dialog.exchange = [&member](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, member); };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_NUMBER), shown);
    dialog.SetDlgItemText(IDC_NUMBER, typed);
    // Focus goes to another control first; otherwise the later focus check would pass even if the
    // refusal did not move it.
    dialog.GetDlgItem(IDC_NAME)->SetFocus();
    win::headless::ClearModalAnswers();
    const BOOL accepted = dialog.UpdateData(TRUE);
    EXPECT_EQ(accepted, saved.has_value());
    if (saved) {
      EXPECT_EQ(member, *saved);
      EXPECT_TRUE(win::headless::ModalRequests().empty());
      return;
    }
    EXPECT_EQ(member, value);
    ExpectRefusal(IDC_NUMBER, message);
  }

  void ExpectRefusal(int id, const char* message) {
    auto seen = win::headless::ModalRequests();
    // A failed ASSERT returns from this helper, not from the test, and keeps seen[0] from being
    // read when no box was recorded.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, win::detail::ModalKind::MessageBox);
    EXPECT_EQ(seen[0].text, A(message));
    EXPECT_TRUE(seen[0].type & MB_ICONEXCLAMATION);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, id));
    // EM_GETSEL writes the selection's ends through the two pointers. Start 0 and end equal to the
    // text length mean that the whole text is selected: 0 and 3 for "12a".
    DWORD start = 0, end = 0;
    ::SendDlgItemMessageA(dialog.m_hWnd, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                          reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(static_cast<int>(end), dialog.GetDlgItem(id)->GetWindowTextLength());
  }

  CExchangeDialog dialog;
};

// Catches number parsing that takes junk, overflows the member's type or loses the
// refusal's message and focus.
TEST_F(DataExchangeTest, TextOfEachTypeRoundTrips) {
  RoundTrip<int>(42, "42", " -17 ", -17);
  RoundTrip<int>(42, "42", "12a", std::nullopt, "Immettere un numero intero.");
  RoundTrip<int>(0, "0", "", std::nullopt, "Immettere un numero intero.");
  // 4000000000 is above the signed 32-bit maximum but fits UINT, so parsing must not pass through
  // int.
  RoundTrip<UINT>(7, "7", "4000000000", 4000000000u);
  RoundTrip<UINT>(7, "7", "-1", std::nullopt, "Immettere un numero intero positivo.");
  RoundTrip<long>(-5, "-5", "+123456", 123456L);
  // 3000000000 exceeds 2147483647 and must be refused rather than wrapped; 256 for BYTE and 40000
  // for short test their narrower ranges.
  RoundTrip<long>(-5, "-5", "3000000000", std::nullopt, "Immettere un numero intero.");
  RoundTrip<BYTE>(255, "255", "256", std::nullopt, "Immettere un numero intero compreso tra 0 e 255.");
  RoundTrip<short>(-300, "-300", "40000", std::nullopt, "Immettere un numero intero.");
  RoundTrip<float>(1.5f, "1.5", "+3.25", 3.25f);
  // The decimal separator is a point, so the comma form is refused although the messages are
  // Italian.
  RoundTrip<float>(1.5f, "1.5", "2,5", std::nullopt, "Immettere un numero.");
  RoundTrip<double>(0.1, "0.1", "1e3", 1000.0);
  RoundTrip<double>(0.1, "0.1", "inf", std::nullopt, "Immettere un numero.");
  RoundTrip<double>(0.1, "0.1", "1e400", std::nullopt, "Immettere un numero.");
}

// Catches text exchange that loses accented Windows-1252 text.
TEST_F(DataExchangeTest, StringRoundTrips) {
  CString name = A("Città è più cara: 5 €").c_str();
  dialog.exchange = [&name](CDataExchange* dx) { DDX_Text(dx, IDC_NAME, name); };
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(Text(IDC_NAME), A("Città è più cara: 5 €"));
  dialog.SetDlgItemText(IDC_NAME, A("Perché").c_str());
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(name.Bytes(), A("Perché"));
}

// Catches buttons, radio groups and lists exchanging the wrong item or state.
TEST_F(DataExchangeTest, ButtonsRadiosAndListsRoundTrip) {
  // Item order matters: "verde" at index 1 comes before "verdone" at 2, so the prefix "verd" must
  // pick 1 while the exact search for "verdone" must pick 2. The order is also alphabetical, so a
  // sorted list gives the same indices.
  for (const char* item : {"rosso", "verde", "verdone"}) {
    dialog.SendDlgItemMessage(IDC_COLOURS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    dialog.SendDlgItemMessage(IDC_SHAPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    dialog.SendDlgItemMessage(IDC_SIZES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // DDX_Radio counts from 0 within the group, so 2 stands for the third button and 1 for the
  // second.
  int check = 1, radio = 2, comboIndex = 1, listIndex = 2;
  CString prefix = "verd", exact = "verdone", typed = "blu", listText = "rosso";
  dialog.exchange = [&](CDataExchange* dx) {
    DDX_Check(dx, IDC_OPTION, check);
    DDX_Radio(dx, IDC_FIRST_RADIO, radio);
    DDX_CBIndex(dx, IDC_SHAPES, comboIndex);
    DDX_LBIndex(dx, IDC_SIZES, listIndex);
  };
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_OPTION), 1u);
  EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_FIRST_RADIO, IDC_THIRD_RADIO), IDC_THIRD_RADIO);
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_SHAPES, CB_GETCURSEL), 1);
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_SIZES, LB_GETCURSEL), 2);

  // The four controls move away from what was loaded, so stale variables cannot pass. A selection
  // of -1 clears the list box and comes back as -1.
  dialog.CheckDlgButton(IDC_OPTION, BST_UNCHECKED);
  dialog.CheckRadioButton(IDC_FIRST_RADIO, IDC_THIRD_RADIO, IDC_SECOND_RADIO);
  dialog.SendDlgItemMessage(IDC_SHAPES, CB_SETCURSEL, 0);
  dialog.SendDlgItemMessage(IDC_SIZES, LB_SETCURSEL, static_cast<WPARAM>(-1));
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(check, 0);
  EXPECT_EQ(radio, 1);
  EXPECT_EQ(comboIndex, 0);
  EXPECT_EQ(listIndex, -1);

  // Strings: a prefix selects the first match, the exact form the whole name, and
  // a text no item has stays in the edit of a drop-down.
  CString shown;
  dialog.exchange = [&](CDataExchange* dx) {
    if (dx->m_bSaveAndValidate) {
      DDX_CBString(dx, IDC_COLOURS, shown);
      return;
    }
    DDX_CBString(dx, IDC_COLOURS, prefix);
    DDX_CBStringExact(dx, IDC_SHAPES, exact);
    DDX_LBString(dx, IDC_SIZES, listText);
  };
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_COLOURS, CB_GETCURSEL), 1);
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_SHAPES, CB_GETCURSEL), 2);
  EXPECT_EQ(dialog.SendDlgItemMessage(IDC_SIZES, LB_GETCURSEL), 0);
  // shown is still empty at the next load, which must not disturb the "verdone" selected before,
  // because the save then reads that item back into shown.
  dialog.exchange = [&](CDataExchange* dx) {
    DDX_CBString(dx, IDC_COLOURS, typed);
    DDX_CBStringExact(dx, IDC_SHAPES, shown);
    DDX_LBString(dx, IDC_SIZES, listText);
  };
  typed = "blu";
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(Text(IDC_COLOURS), "blu");
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(typed.Bytes(), "blu");
  EXPECT_EQ(shown.Bytes(), "verdone");  // a drop-down list gives its selected item
  EXPECT_EQ(listText.Bytes(), "rosso");
}

// Catches DDX_Control that subclasses twice or ties the object to the wrong control.
TEST_F(DataExchangeTest, ControlIsTiedOnce) {
  CWnd edit;
  dialog.exchange = [&edit](CDataExchange* dx) { DDX_Control(dx, IDC_NAME, edit); };
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  // The first exchange subclasses the control; this one finds edit already attached and must leave
  // it so.
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(edit.m_hWnd, ::GetDlgItem(dialog.m_hWnd, IDC_NAME));
  EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
  // edit is destroyed at the end of this test, before the fixture's dialog, so it must let go of
  // the window first.
  edit.UnsubclassWindow();
}

// Catches range checks that let a value past either end through, refuse the ends
// themselves, or show the limits badly.
TEST_F(DataExchangeTest, RangeChecksRefuseOutsideValues) {
  struct Case {
    const char* typed;
    std::function<void(CDataExchange*)> exchange;
    const char* message;  // empty: accepted
  };
  int i = 0;
  UINT u = 0;
  long l = 0;
  DWORD d = 0;
  BYTE b = 0;
  short s = 0;
  float f = 0;
  double x = 0;
  CString text;
  // Each DDV call directly follows the DDX call for its control, since a refusal returns the focus
  // to the control exchanged last. The typed numbers fit their types, so a refusal comes from the
  // range check: 200 is a valid BYTE but exceeds 100.
  const Case cases[] = {
      {"10", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, i); DDV_MinMaxInt(dx, i, 1, 10); }, ""},
      {"11", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, i); DDV_MinMaxInt(dx, i, 1, 10); },
       "Immettere un numero intero compreso tra 1 e 10."},
      {"0", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, u); DDV_MinMaxUInt(dx, u, 1, 32); },
       "Immettere un numero intero compreso tra 1 e 32."},
      {"-7", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, l); DDV_MinMaxLong(dx, l, -7, 7); }, ""},
      {"8", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, l); DDV_MinMaxLong(dx, l, -7, 7); },
       "Immettere un numero intero compreso tra -7 e 7."},
      {"5", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, d); DDV_MinMaxDWord(dx, d, 6, 9); },
       "Immettere un numero intero compreso tra 6 e 9."},
      {"200", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, b); DDV_MinMaxByte(dx, b, 0, 100); },
       "Immettere un numero intero compreso tra 0 e 100."},
      {"-2", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, s); DDV_MinMaxShort(dx, s, -1, 1); },
       "Immettere un numero intero compreso tra -1 e 1."},
      {"0.25", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, f); DDV_MinMaxFloat(dx, f, 0.25f, 4.5f); }, ""},
      {"4.6", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, f); DDV_MinMaxFloat(dx, f, 0.25f, 4.5f); },
       "Immettere un numero compreso tra 0.25 e 4.5."},
      {"-0.5", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, x); DDV_MinMaxDouble(dx, x, 0.0, 1.0); },
       "Immettere un numero compreso tra 0 e 1."},
      {"abcd", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, text); DDV_MaxChars(dx, text, 4); }, ""},
      {"abcde", [&](CDataExchange* dx) { DDX_Text(dx, IDC_NUMBER, text); DDV_MaxChars(dx, text, 4); },
       "Immettere al massimo 4 caratteri."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.exchange = c.exchange;
    dialog.SetDlgItemText(IDC_NUMBER, c.typed);
    dialog.GetDlgItem(IDC_NAME)->SetFocus();
    win::headless::ClearModalAnswers();
    const bool accepted = *c.message == '\0';
    EXPECT_EQ(dialog.UpdateData(TRUE), accepted);
    if (accepted) EXPECT_TRUE(win::headless::ModalRequests().empty());
    else ExpectRefusal(IDC_NUMBER, c.message);
  }
}

// Catches DDV_MaxChars that does not limit the edit as the value is loaded.
TEST_F(DataExchangeTest, MaxCharsLimitsTheEditOnLoad) {
  CString text = "ab";
  dialog.exchange = [&text](CDataExchange* dx) {
    DDX_Text(dx, IDC_NAME, text);
    DDV_MaxChars(dx, text, 3);
  };
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  dialog.GetDlgItem(IDC_NAME)->SetFocus();
  // The caret goes after "ab", so typing appends: "c" reaches the limit of 3 and the remaining
  // letters are dropped.
  dialog.SendDlgItemMessage(IDC_NAME, EM_SETSEL, 2, 2);
  win::headless::TypeText("cdef");
  win::headless::PumpMessages();
  EXPECT_EQ(Text(IDC_NAME), "abc");
}

}  // namespace
