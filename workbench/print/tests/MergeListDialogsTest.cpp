// The list-kind and field dialogs, run modally through the headless display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RAddressMergeData.h"
#include "RAlert.h"
#include "RCustomMergeData.h"
#include "RMergeListDialog.h"
#include "RSelectListFieldDialog.h"
#include "RSelectListTypeDialog.h"
#include "win/commctrl/file_dialog.h"
#include "win/constants.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// Scripts the list dialogs from inside: a test queues an answer first, then calls DoModal or
// ChooseField, and the answer runs with the dialog's window, sending it clicks and messages.
// Results are checked in two places, on the controls while the window is open and on the dialog
// object or list after it closes. Queued answers and the alert presenter are shared by the whole
// process, so the fixtures reset them around a test. The editor tests build on the first fixture
// and record alert texts instead of showing them.
class MergeListDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { win::headless::ClearModalAnswers(); }
  void TearDown() override { win::headless::ClearModalAnswers(); }

  // Answers the next dialog with `act`, which gets the dialog window.
  template <class Act>
  void Answer(Act act) {
    // The 0 returned here is not the dialog's result: tests still expect IDOK or IDCANCEL, which
    // come from the button that `act` clicks. The lambda copies `act` but not what `act` captures
    // by reference, so those locals must live until the modal call returns.
    win::headless::QueueModalAnswer([act](const win::detail::ModalRequest& request) -> INT_PTR {
      act(request.window);
      return 0;
    });
  }

  static std::string ItemText(HWND list, int row) {
    // Zeroed so that a failed LB_GETTEXT, which writes nothing, gives an empty string.
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
  }
};

// Catches the radio group mapped to the wrong list kind, both ways.
TEST_F(MergeListDialogsTest, ListTypeDialogMapsItsRadioButtons) {
  zyl::testing::TemporaryFolder folder;
  Answer([&](HWND dialog) {
    // Button 1003 must start checked. It pairs with list type 1 and button 1004 with type 2, so
    // clicking 1004 and OK has to leave m_ListType at 2.
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1003, BM_GETCHECK, 0, 0), BST_CHECKED);
    win::headless::SavePng(dialog, folder.File("list-type.png").c_str(), true);
    win::headless::Click(GetDlgItem(dialog, 1004), 5, 5);
    win::headless::Click(GetDlgItem(dialog, IDOK), 5, 5);
  });
  RSelectListTypeDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_ListType, 2);
  // The picture is copied out only when the variable is set, since the temporary folder does not
  // outlast the test. Overwriting lets a second run reuse the same directory.
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR")) {
    std::filesystem::copy_file(folder.File("list-type.png"), std::string(keep) + "/list-type.png",
                               std::filesystem::copy_options::overwrite_existing);
  }

  Answer([](HWND dialog) { win::headless::Click(GetDlgItem(dialog, IDCANCEL), 5, 5); });
  // A new dialog object, so the 2 chosen above cannot carry over. No radio button is clicked
  // before Cancel, and the type must read 1.
  RSelectListTypeDialog cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_ListType, 1);
}

// Catches captions missing from the rows, and a double click that does not choose.
TEST_F(MergeListDialogsTest, AddressFieldDialogChoosesByDoubleClick) {
  RAddressMergeData list;
  std::vector<std::string> rows;
  Answer([&](HWND dialog) {
    HWND box = GetDlgItem(dialog, RSelectListFieldDialog::kListBoxId);
    const int count = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
    // The rows are collected while the dialog is open and compared after ChooseField returns.
    for (int row = 0; row < count; ++row) rows.push_back(ItemText(box, row));
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 0);
    RECT item{};
    // Rows count from 0, so index 10 is the last of the eleven. The small offsets put the click
    // inside that row's rectangle.
    SendMessageA(box, LB_GETITEMRECT, 10, reinterpret_cast<LPARAM>(&item));
    // OK is never clicked in this answer, so ChooseField can return true only through the double
    // click.
    win::headless::DoubleClick(box, item.left + 3, item.top + 2);
  });
  RArray<unsigned char> codes;
  ASSERT_TRUE(list.ChooseField(codes));
  // Must stop the test on a mismatch, because rows[10] is read below.
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "<<Nome>>");
  EXPECT_EQ(rows[10], "<<Indirizzo completo>>");
  EXPECT_EQ(codes.Count(), 12);  // the whole-address codes, not the code 11
  EXPECT_EQ(codes[0], 1);
}

TEST_F(MergeListDialogsTest, CustomFieldDialogOkAndCancel) {
  RCustomMergeData list;
  Answer([](HWND dialog) {
    // Index 4 is the fifth row and has to give field code 5. In Win32, LB_SETCURSEL sends no
    // selection notification, so OK must take the choice from the list box itself.
    SendDlgItemMessageA(dialog, RSelectListFieldDialog::kListBoxId, LB_SETCURSEL, 4, 0);
    win::headless::Click(GetDlgItem(dialog, IDOK), 5, 5);
  });
  RArray<unsigned char> codes;
  ASSERT_TRUE(list.ChooseField(codes));
  ASSERT_EQ(codes.Count(), 1);
  EXPECT_EQ(codes[0], 5);

  Answer([](HWND dialog) { win::headless::Click(GetDlgItem(dialog, IDCANCEL), 5, 5); });
  // `codes` still holds the 5 from the first run, so this also checks that a cancelled choice
  // empties the array.
  EXPECT_FALSE(list.ChooseField(codes));
  EXPECT_EQ(codes.Count(), 0);
}


// The presenter set in SetUp captures nothing and reaches the texts through this function. The
// static outlives a single test, hence the clear in SetUp.
std::vector<std::string>& EditorAlerts() {
  static std::vector<std::string> alerts;
  return alerts;
}

class MergeListEditorTest : public MergeListDialogsTest {
 protected:
  void SetUp() override {
    MergeListDialogsTest::SetUp();
    EditorAlerts().clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      EditorAlerts().push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    // Removes the recorder so that it does not stay installed for later tests in the process.
    RAlert::SetPresenter(nullptr);
    MergeListDialogsTest::TearDown();
  }

  // Field i goes to control kFirstFieldId + i, which relies on consecutive control ids in field
  // order. A vector shorter than nine leaves the remaining controls as they were.
  static void Type(HWND editor, std::vector<std::string> fields) {
    for (size_t i = 0; i < fields.size(); ++i)
      SetDlgItemTextA(editor, RMergeListDialog::kFirstFieldId + static_cast<int>(i), fields[i].c_str());
  }
  static void Press(HWND editor, int id) {
    win::headless::Click(GetDlgItem(editor, id), 5, 5);
    // Handles whatever the click has posted before the next step reads or changes the dialog.
    win::headless::PumpMessages();
  }
  static std::vector<std::string> Rows(HWND editor) {
    HWND box = GetDlgItem(editor, RMergeListDialog::kEntryListId);
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) rows.push_back(ItemText(box, row));
    return rows;
  }
};

// Catches fields that the list file cannot hold taken into the list, an entry without
// a name that the file would drop, edits and deletes that act on another entry, and a
// cancel that keeps what the user did.
TEST_F(MergeListEditorTest, AddChangeDeleteAndTheFieldsAListCannotHold) {
  RAddressMergeData list;
  list.InsertMergeEntry(new RAddressMergeEntry("Anna", "Bianchi", "Via Roma 1", "Milano", "MI", "20121", "", "", ""));
  struct Case {
    const char* what;
    std::vector<std::string> fields;
    size_t alerts;  // 1: refused with a message
  };
  // The order matters because the cases share one list. The refused entries must leave Anna alone
  // in it, and only the last case adds a second row.
  const Case cases[] = {
      {"a tab", {"Lu\tca", "Neri"}, 1},
      {"a line feed", {"Luca", "Neri", "Via Po\n2"}, 1},
      {"a carriage return", {"Luca", "Neri", "", "Roma\r"}, 1},
      {"no name", {"", "", "Via Po 2", "Roma"}, 1},
      {"blanks for a name", {" ", " ", "Via Po 2"}, 1},
      {"a whole entry", {"Luca", "Neri", "Via Po 2", "Roma", "RM", "00100", "Italia", "06 1234", "luca@example.org"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorAlerts().clear();
    std::vector<std::string> rows;
    Answer([&](HWND editor) {
      // Clears all nine controls first, since the shorter cases do not reach the later ones and
      // text left there would spoil them.
      Type(editor, {"", "", "", "", "", "", "", "", ""});
      Type(editor, c.fields);
      Press(editor, RMergeListDialog::kAddId);
      rows = Rows(editor);
      // OK is pressed after a refusal too, so a refused entry that slipped into the list would
      // show up in the counts.
      Press(editor, IDOK);
    });
    RMergeListDialog dialog(list);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(EditorAlerts().size(), c.alerts);
    EXPECT_EQ(rows.size(), c.alerts == 0 ? 2u : 1u);
  }
  ASSERT_EQ(list.GetMergeListCount(), 2);
  // Field numbers start at 1, so field 9 is the last one typed. The display name puts the last
  // name first, and a newly added entry starts out selected.
  EXPECT_EQ(list.GetEntry(1)->GetField(9), "luca@example.org");
  EXPECT_EQ(list.GetEntry(1)->GetDisplayName(), "Neri Luca");
  EXPECT_TRUE(list.GetEntry(1)->IsSelected());

  // The second row clicked shows its fields; a change applies to it, then the first
  // row is deleted; the choice of the rows is the entries' choice.
  std::string shownCity;
  Answer([&](HWND editor) {
    HWND box = GetDlgItem(editor, RMergeListDialog::kEntryListId);
    RECT row{};
    SendMessageA(box, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    win::headless::Click(box, row.left + 3, row.top + 2);  // the caret there, and its choice off
    win::headless::PumpMessages();
    char city[64] = {};
    // Offset 3 is field 4, the city, because control offsets start at 0 and field numbers at 1.
    GetDlgItemTextA(editor, RMergeListDialog::kFirstFieldId + 3, city, sizeof city);
    shownCity = city;
    SetDlgItemTextA(editor, RMergeListDialog::kFirstFieldId + 3, "Napoli");
    Press(editor, RMergeListDialog::kChangeId);
    SendMessageA(box, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    win::headless::Click(box, row.left + 3, row.top + 2);
    win::headless::PumpMessages();
    // The row clicked last is the one to go. Anna leaves index 0 and Luca moves there from index
    // 1, which is why the checks below look at entry 0.
    Press(editor, RMergeListDialog::kDeleteId);
    Press(editor, IDOK);
  });
  RMergeListDialog edit(list);
  ASSERT_EQ(edit.DoModal(), IDOK);
  EXPECT_EQ(shownCity, "Roma");
  ASSERT_EQ(list.GetMergeListCount(), 1);
  EXPECT_EQ(list.GetEntry(0)->GetField(4), "Napoli");
  EXPECT_EQ(list.GetEntry(0)->GetField(1), "Luca");
  // Luca was selected when added, and the single click on his row switched that off. OK must carry
  // this back to the entry.
  EXPECT_FALSE(list.GetEntry(0)->IsSelected());

  // Selects, deletes and adds before cancelling, so a change that reached the list early would
  // show in its count, its city or its selection.
  Answer([&](HWND editor) {
    Press(editor, RMergeListDialog::kSelectAllId);
    Press(editor, RMergeListDialog::kDeleteId);
    Type(editor, {"Zoe", "Verdi"});
    Press(editor, RMergeListDialog::kAddId);
    Press(editor, IDCANCEL);
  });
  RMergeListDialog cancelled(list);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  ASSERT_EQ(list.GetMergeListCount(), 1);
  EXPECT_EQ(list.GetEntry(0)->GetField(4), "Napoli");
  EXPECT_FALSE(list.GetEntry(0)->IsSelected());
}

// Catches "Apri..." reading a file in the wrong layout or without the kind's filter:
// an earlier address file (".dat") and a current custom file (".cus") opened through
// the file dialog fill the rows with their display names, and the list takes the name.
TEST_F(MergeListEditorTest, OpenReadsEachLayoutThroughTheFileDialog) {
  zyl::testing::TemporaryFolder folder;
  struct Case {
    bool address;
    const char* file;
    const char* bytes;
    std::vector<std::string> rows;
    const char* filter;
  };
  const Case cases[] = {
      {true, "vecchio.dat", "1\tRossi\tMario\tVia Roma 1\t\tMilano\tMI\t20121\tItalia\n2\tBruni\tEva\tVia Po 2\t\tTorino\tTO\t10121\tItalia\n",
       {"Rossi Mario", "Bruni Eva"}, "File Dati Elenco Indirizzi"},
      {false, "righe.cus", "Prima\tuno\nSeconda\tdue\n", {"Prima", "Seconda"}, "Custom List Data File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.File(c.file);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the dialog opens it. Binary mode keeps the line feeds as written.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::unique_ptr<RMergeData> list;
    if (c.address) list = std::make_unique<RAddressMergeData>(); else list = std::make_unique<RCustomMergeData>();
    std::vector<std::string> rows;
    std::string filter;
    Answer([&](HWND editor) {
      Press(editor, RMergeListDialog::kOpenId);
      rows = Rows(editor);
      if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR"))
        win::headless::SavePng(editor, (std::string(keep) + "/list-editor-" + c.file + ".png").c_str(), true);
      Press(editor, IDOK);
    });
    // Queued second because the editor opens first. Pressing kOpenId inside the first answer
    // starts the file dialog, which takes this answer while the first is still running.
    win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& open) -> INT_PTR {
      char type[256] = {};
      // Item 0 is the current layout's filter, and nothing here switches the combo. The ".dat"
      // case must therefore be read in the earlier layout with that filter still in place.
      SendDlgItemMessageA(open.window, cmb1, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(type));
      filter = type;
      SetDlgItemTextA(open.window, edt1, path.c_str());
      // Posted, not sent, so the OK command is handled after this answer has returned.
      PostMessageA(open.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return 0;
    });
    RMergeListDialog dialog(*list);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(filter, c.filter);
    EXPECT_EQ(std::string(list->GetFileName()), path);
    EXPECT_TRUE(EditorAlerts().empty());
  }
}

}  // namespace
