// The print dialogs of the project kinds, run modally on the headless display over
// projects of their kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FeedPositions.h"
#include "PrintDialogFactory.h"
#include "PrintDialogFixtures.h"
#include "PrintingTestSupport.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RFeedPositionDialogs.h"
#include "RFeedPrintDialogs.h"
#include "RGenericPrintDialog.h"
#include "RIInfo.h"
#include "RPagePrintDialogs.h"
#include "RPanel.h"
#include "RPrintManager.h"
#include "RPrintPrefs.h"
#include "RProjectPrintService.h"
#include "RProjectPrintSource.h"
#include "RSheetPrintDialogs.h"
#include "win/commctrl.h"
#include "win/constants.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/temporary_folder.h"

namespace {

using print_test::AnswerDialog;
using print_test::ClickControl;
using print_test::KeepPicture;
using print_test::RDialogTestDocument;
using printing_test::Quoted;
using printing_test::RunCommand;

// Reads at most 255 characters; longer text is cut. The zeroed buffer makes a window without text,
// or a failed read, come back as an empty string.
std::string Text(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}
std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }
bool Checked(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }

// Sends the dialog the notification an up-down control gives its parent before it moves, without
// touching the control itself. The sign test shows the direction: a delta of -1 adds a copy and +1
// takes one away.
void Spin(HWND dialog, int delta) {
  NMUPDOWN step{};
  step.hdr.hwndFrom = GetDlgItem(dialog, RGenericPrintDialog::kCopiesSpinId);
  step.hdr.idFrom = RGenericPrintDialog::kCopiesSpinId;
  step.hdr.code = UDN_DELTAPOS;
  step.iDelta = delta;
  SendMessageA(dialog, WM_NOTIFY, RGenericPrintDialog::kCopiesSpinId, reinterpret_cast<LPARAM>(&step));
}

// CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE that a
// user's choice would cause is sent by hand. Without it the dialog would not learn of the new
// entry.
void SelectInList(HWND dialog, int id, int index) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, index, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Gives each test its own documents folder, document and alert counter. A test calls Make first,
// since Prefs and Dialog both reach through the document's current project, then queues an answer
// and runs the dialog. An answer has to be queued before the call that opens its dialog, because
// that call returns only when the dialog has ended.
class PrintDialogsTest : public ::testing::Test {
 protected:
  // The answer queue outlives a single test, so leftovers are dropped before and after each one;
  // otherwise a dialog could take an answer meant for another. The documents folder replaces the
  // one the test environment set, which lets PrintedPages count this test's files alone.
  void SetUp() override {
    project_test::UseResourceLibrary();
    RegisterProjectPrinting();
    win::headless::ClearModalAnswers();
    documents = folder.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  }
  // The screen goes back to 32 bits because the preview depth test changes it for the whole
  // process.
  void TearDown() override {
    win::headless::ClearModalAnswers();
    win::headless::SetScreen(1024, 768, 32);
  }

  // The order matters: the settings belong to the project, and the print source needs the project
  // before it can be attached to them. A second call destroys the earlier project, so a reference
  // returned by the first must not be used after it.
  RProject& Make(int32_t type, int32_t orientation = 0) {
    RProject& project = document.CreateProject(type, orientation);
    source = std::make_unique<RProjectPrintSource>(project);
    document.GetPrintPrefs().AttachProject(source.get());
    return project;
  }
  RPrintPrefs& Prefs() { return document.GetPrintPrefs(); }
  // The kind's dialog, as the settings make it.
  std::unique_ptr<RGenericPrintDialog> Dialog(UINT templateId) {
    // The caller owns the dialog. It is built over the project and settings of the moment, so
    // values a test wants to see at opening must be set before this.
    return std::unique_ptr<RGenericPrintDialog>(CreateProjectPrintDialog(templateId, document.GetProject(), Prefs()));
  }
  // The pages of the one PDF printed so far.
  std::string PrintedPages() {
    std::vector<std::string> pdfs;
    // The error code keeps a missing folder from throwing; the loop then finds nothing and the
    // result is "files: 0".
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(documents, ignored)) pdfs.push_back(entry.path());
    // A wrong number of files comes back as text, so that a failed comparison shows the count
    // instead of a page number from an arbitrary file.
    if (pdfs.size() != 1) return "files: " + std::to_string(pdfs.size());
    const std::string info = RunCommand("pdfinfo " + Quoted(pdfs[0]));
    const size_t at = info.find("Pages:");
    // Returns the line from "Pages:" up to its line break with pdfinfo's padding kept, which is
    // why the expected strings hold a run of spaces. Without such a line the whole output is
    // returned, to show in the failure.
    return at == std::string::npos ? info : info.substr(at, info.find('\n', at) - at);
  }

  zyl::testing::TemporaryFolder folder;
  std::string documents;
  RDialogTestDocument document;
  // Declared after the document, so it is destroyed before the document and the project it refers
  // to.
  std::unique_ptr<RProjectPrintSource> source;
  project_test::AlertCounter alerts;
};

// Catches copies that pass 1 or 200, a poster that does not print its tiles, and a
// poster size that is kept for the next opening while the mirror image is not.
TEST_F(PrintDialogsTest, SignCopiesPosterAndMirror) {
  Make(0);
  AnswerDialog([](HWND dialog) {
    KeepPicture(dialog, "print-sign");
    EXPECT_EQ(ItemText(dialog, RGenericPrintDialog::kCopiesEditId), "1");
    // One copy is the lower limit, so a step down from 1 leaves 1.
    Spin(dialog, 1);
    EXPECT_EQ(ItemText(dialog, RGenericPrintDialog::kCopiesEditId), "1");
    // 205 steps up from 1 would reach 206, but the field stops at 200.
    for (int i = 0; i < 205; ++i) Spin(dialog, -1);
    EXPECT_EQ(ItemText(dialog, RGenericPrintDialog::kCopiesEditId), "200");
    // Exactly 199 steps lead from 200 back to 1. If the steps past the limit had been counted in
    // secret, the field would still show more than 1 here.
    for (int i = 0; i < 199; ++i) Spin(dialog, 1);
    EXPECT_EQ(ItemText(dialog, RGenericPrintDialog::kCopiesEditId), "1");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(ItemText(dialog, IDCANCEL), "Annulla");
    SelectInList(dialog, RSignPrintDialog::kPosterListId, 2);
    ClickControl(dialog, RSignPrintDialog::kMirrorCheckId);
    ClickControl(dialog, IDOK);
  });
  ASSERT_TRUE(Prefs().RunPrintDialog());
  // Entry 2 of the poster list gives nine tiles; the calendar case further down gets four from
  // entry 1.
  EXPECT_EQ(Prefs().m_TileCount, 9);
  EXPECT_EQ(Prefs().m_PosterSizeIndex, 2);
  EXPECT_TRUE(Prefs().m_fMirrorImage);
  // One copy of nine tiles makes nine pages in a single PDF.
  document.GetProject().Print(nullptr);
  EXPECT_EQ(PrintedPages(), "Pages:           9");
  EXPECT_EQ(alerts.Count(), 0) << alerts.LastText();

  // Attaching the source again begins the next opening. The poster list is then back at entry 0,
  // while the mirror image keeps the value stored by the first dialog.
  Prefs().AttachProject(source.get());
  AnswerDialog([](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessageA(dialog, RSignPrintDialog::kPosterListId, CB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Checked(dialog, RSignPrintDialog::kMirrorCheckId));
    ClickControl(dialog, IDCANCEL);
  });
  EXPECT_FALSE(Prefs().RunPrintDialog());
  // The tile count is 1 again although this dialog was cancelled, so the reset does not depend on
  // storing the dialog's values.
  EXPECT_EQ(Prefs().m_TileCount, 1);
  EXPECT_TRUE(Prefs().m_fMirrorImage);
}

// Catches copies out of range taken from the edit field.
TEST_F(PrintDialogsTest, CopiesOutsideTheRangeKeepTheDialogOpen) {
  Make(0);
  AnswerDialog([](HWND dialog) {
    SetDlgItemTextA(dialog, RGenericPrintDialog::kCopiesEditId, "201");
    // Pressing OK with 201 copies opens a message box inside the click. Its answer is queued here,
    // from within the running dialog, because ClickControl does not return until the box is
    // closed.
    win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDOK; });
    ClickControl(dialog, IDOK);
    // The window must still exist after the refused OK; the second OK, with 7 copies, is the one
    // that ends it.
    EXPECT_TRUE(IsWindow(dialog));
    SetDlgItemTextA(dialog, RGenericPrintDialog::kCopiesEditId, "7");
    ClickControl(dialog, IDOK);
  });
  ASSERT_TRUE(Prefs().RunPrintDialog());
  EXPECT_EQ(Prefs().m_Copies, 7);
}

// Catches a printer change that the document does not follow, that leaves no preview,
// or that leaves "Annulla" promising to undo it.
TEST_F(PrintDialogsTest, PrinterChangeAdaptsTheDocumentAndKeepsTheChange) {
  Make(0);
  // The dialog is made and run directly, not through RunPrintDialog, so that the test can reach
  // its preview control while it is open.
  auto dialog = Dialog(RSignPrintDialog::kTemplate);
  RGenericPrintDialog* shown = dialog.get();
  AnswerDialog([&](HWND window) {
    // Counted inside the open dialog, so that adaptations made while it was being set up are not
    // taken for the effect of the list.
    const int adaptations = document.m_Adaptations;
    SelectInList(window, RGenericPrintDialog::kPrinterListId, 0);
    EXPECT_GT(document.m_Adaptations, adaptations);
    EXPECT_EQ(document.GetPrinter(), RPrintManager::GetPrintManager().GetDefaultPrinter());
    EXPECT_NE(shown->GetPreviewCtrl()->GetPreviewBitmap(), nullptr);
    EXPECT_EQ(ItemText(window, IDCANCEL), "Chiudi");
    ClickControl(window, IDCANCEL);
  });
  // The button now reads "Chiudi" but keeps its id, so closing still returns IDCANCEL even though
  // the printer change stays.
  EXPECT_EQ(dialog->DoModal(), IDCANCEL);
}

// Catches a preview at the wrong depth for the screen, and a preview that leaves the
// dialog's values in the project's settings.
TEST_F(PrintDialogsTest, PreviewDepthFollowsTheScreen) {
  Make(0);
  for (int bits : {8, 32}) {
    SCOPED_TRACE(bits);
    // The screen depth is set before the dialog exists, since the preview has to be made for the
    // depth found at opening.
    win::headless::SetScreen(1024, 768, bits);
    auto dialog = Dialog(RSignPrintDialog::kTemplate);
    RGenericPrintDialog* shown = dialog.get();
    // Carries the result out of the callback. A failed ASSERT there leaves only the callback; the
    // dialog then ends as cancelled and depth stays 0, which fails the check after the loop as
    // well.
    int depth = 0;
    AnswerDialog([&](HWND window) {
      RBitmapImage* preview = shown->GetPreviewCtrl()->GetPreviewBitmap();
      ASSERT_NE(preview, nullptr);
      depth = preview->GetBitDepth();
      ClickControl(window, IDCANCEL);
    });
    dialog->DoModal();
    // An 8-bit screen gets an 8-bit preview, while a 32-bit screen gets one of 24 bits.
    EXPECT_EQ(depth, bits == 8 ? 8 : 24);
  }
}

// Catches a shrunk label not told, told with the percentage truncated, or told twice.
TEST_F(PrintDialogsTest, ShrunkLabelIsToldOnceWithItsRoundedScale) {
  RProject& project = Make(46);
  RPanel& panel = *project.GetCurrentPanel();
  const uint32_t flags = project.GetProjInfo().fFlags;
  // Bit 0x10 is off only while the label flag is being set, and the saved flags return right
  // after. The assertion below confirms that the panel took the flag and kept it.
  project.GetProjInfo().fFlags &= ~0x10u;
  panel.SetLabelFlag(true);
  project.GetProjInfo().fFlags = flags;
  ASSERT_TRUE(panel.GetLabelFlag());
  panel.SetScale(RRealSize(0.874f, 0.95f));
  panel.SetFlag(true);
  for (int opening = 0; opening < 2; ++opening) {
    auto dialog = Dialog(RSignPrintDialog::kTemplate);
    AnswerDialog([](HWND window) { ClickControl(window, IDCANCEL); });
    dialog->DoModal();
  }
  // Both of the panel's flags were set, and two alerts are expected over the two openings
  // together. The flags must end cleared, so that a later opening has nothing left to tell. The
  // next test sets only the label flag and gets a single alert.
  EXPECT_EQ(alerts.Count(), 2);
  EXPECT_FALSE(panel.GetLabelFlag());
  EXPECT_FALSE(panel.GetFlag());
}

// The panel is scaled by 0.874 across and 0.95 down, and the alert must name the smaller factor as
// a whole number, 87. The space and the "%." in the searched text keep a longer number, or one
// with decimals, from matching.
TEST_F(PrintDialogsTest, ShrunkLabelAlertNamesThePercentage) {
  RProject& project = Make(46);
  RPanel& panel = *project.GetCurrentPanel();
  project.GetProjInfo().fFlags &= ~0x10u;
  panel.SetLabelFlag(true);
  panel.SetScale(RRealSize(0.874f, 0.95f));
  auto dialog = Dialog(RSignPrintDialog::kTemplate);
  AnswerDialog([](HWND window) { ClickControl(window, IDCANCEL); });
  dialog->DoModal();
  EXPECT_EQ(alerts.Count(), 1);
  EXPECT_NE(alerts.LastText().find(" 87%."), std::string::npos) << alerts.LastText();
}

// The label sheet of ten labels in two columns.
class LabelSelectionTest : public PrintDialogsTest {
 protected:
  // The base set-up has to come first, as Make needs the resources and registrations it provides.
  // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on panels 0 to
  // 9.
  void SetUp() override {
    PrintDialogsTest::SetUp();
    ASSERT_EQ(Make(46).GetPanelCount(), 10);
  }
  // Reads the choice from the project's own item records and not from the preview control, so it
  // shows what the control has written back. The walk goes up through the panels, so the result is
  // in ascending order whatever the order of the clicks.
  std::vector<int32_t> Chosen() {
    std::vector<int32_t> chosen;
    RProject& project = document.GetProject();
    for (int32_t panel = 0; panel < project.GetPanelCount(); ++panel) {
      if (project.GetPanel(panel)->GetItemInfoArray().GetAt(0)->IsSelected()) chosen.push_back(panel);
    }
    return chosen;
  }
  static POINT Centre(RSelectablePreviewCtrl& preview, int32_t label) {
    const RIntRect place = preview.GetItemScreenRect(label, 0);
    return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  }
  // The mouse messages of a click or a drag, with the control key down or up.
  static void Press(RSelectablePreviewCtrl& preview, int32_t label, bool control = false) {
    // A click is a drag without distance: button down, four moves on the same spot, button up. The
    // control therefore has to treat moves that go nowhere as part of a click.
    Drag(preview, Centre(preview, label), Centre(preview, label), control);
  }
  static void Drag(RSelectablePreviewCtrl& preview, POINT from, POINT to, bool control = false) {
    const WPARAM keys = MK_LBUTTON | (control ? MK_CONTROL : 0);
    HWND window = preview.GetSafeHwnd();
    SendMessageA(window, WM_LBUTTONDOWN, keys, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= 4; ++step) {
      // Four equal steps, multiplied before dividing so that the last lands exactly on the target:
      // from x = 10 to 50 the moves go to 20, 30, 40 and 50.
      const int x = from.x + (to.x - from.x) * step / 4, y = from.y + (to.y - from.y) * step / 4;
      SendMessageA(window, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    }
    // On release the left button is no longer down, so only the control key may remain in the key
    // state.
    SendMessageA(window, WM_LBUTTONUP, control ? MK_CONTROL : 0, MAKELPARAM(to.x, to.y));
    win::headless::PumpMessages();
  }
  // Makes labels 3 and 7 unavailable, as a sheet of labels already used would be.
  void MarkUnavailable(RSelectablePreviewCtrl& preview) {
    for (int32_t unavailable : {3, 7}) {
      // The records are changed behind the control's back, so it is repainted afterwards. The
      // state is set along with the availability, because Chosen looks at the selection alone and
      // would otherwise still list labels 3 and 7.
      RIInfo& info = *document.GetProject().GetPanel(unavailable)->GetItemInfoArray().GetAt(0);
      info.fAvailability = 0;
      info.fState = RIInfo::kNotChosen;
    }
    preview.Invalidate();
    preview.UpdateWindow();
  }
};

// Catches clicks, control-clicks and drags that choose the wrong labels, an
// unavailable label chosen, a release that leaves nothing chosen, and "Seleziona
// tutto" shown while every label is chosen or hidden while one is not.
TEST_F(LabelSelectionTest, ClicksDragsAndSelectAll) {
  auto dialog = Dialog(RLabelPrintDialog::kTemplate);
  // The cast is unchecked: it relies on the label template producing a dialog of this class.
  auto* labels = static_cast<RSelectablePreviewPrintDialog*>(dialog.get());
  const std::vector<int32_t> available{0, 1, 2, 4, 5, 6, 8, 9};
  AnswerDialog([&](HWND window) {
    RSelectablePreviewCtrl& preview = *labels->GetSelectablePreviewCtrl();
    EXPECT_EQ(Chosen().size(), 10u);
    MarkUnavailable(preview);
    // The button stays hidden although two labels are not chosen, because only the available ones
    // count.
    EXPECT_FALSE(Visible(window, RSelectablePreviewPrintDialog::kSelectAllId));
    KeepPicture(window, "print-label");

    Press(preview, 5);
    EXPECT_EQ(Chosen(), std::vector<int32_t>{5});
    EXPECT_TRUE(Visible(window, RSelectablePreviewPrintDialog::kSelectAllId));
    EXPECT_EQ(ItemText(window, IDCANCEL), "Chiudi");
    // With the control key a click toggles one label and leaves the others: 0 joins 5 here, and
    // the next click takes it out again. A plain click, as on 5 above, replaces the whole choice.
    Press(preview, 0, true);
    EXPECT_EQ(Chosen(), (std::vector<int32_t>{0, 5}));
    Press(preview, 0, true);
    EXPECT_EQ(Chosen(), std::vector<int32_t>{5});
    // Unchoosing the last label, or clicking one that is not available, restores.
    Press(preview, 5, true);
    EXPECT_EQ(Chosen(), std::vector<int32_t>{5});
    // Down the first column: three labels.
    Drag(preview, Centre(preview, 4), Centre(preview, 8));
    // Labels are numbered across the two columns, so the first column holds 0, 2, 4, 6 and 8. The
    // drag from 4 to 8 crosses 6 and leaves out 5 and 7 in the second column.
    EXPECT_EQ(Chosen(), (std::vector<int32_t>{4, 6, 8}));
    Press(preview, 3);
    EXPECT_EQ(Chosen(), (std::vector<int32_t>{4, 6, 8}));

    ClickControl(window, RSelectablePreviewPrintDialog::kSelectAllId);
    EXPECT_EQ(Chosen(), available);
    EXPECT_FALSE(Visible(window, RSelectablePreviewPrintDialog::kSelectAllId));
    Press(preview, 9);
    ClickControl(window, IDOK);
  });
  EXPECT_EQ(dialog->DoModal(), IDOK);
  // The choice lives in the project's records, so it can still be read after the dialog has
  // closed.
  EXPECT_EQ(Chosen(), std::vector<int32_t>{9});
}

// Catches a kind's dialog with the wrong title, or one that stores its values wrongly.
TEST_F(PrintDialogsTest, KindsTitlesAndStoredValues) {
  // One row per project type: `act` works on the open dialog before OK is pressed, and `check`
  // looks at the settings after they have been stored. Types that share a template, such as 1 and
  // 11, still expect titles of their own, so the title cannot come from the template alone.
  struct Case {
    int32_t type;
    int32_t orientation;
    UINT dialog;
    const char* title;
    std::function<void(HWND)> act;
    std::function<void(RPrintPrefs&)> check;
  };
  const auto nothing = [](HWND) {};
  const auto unchanged = [](RPrintPrefs&) {};
  const std::vector<Case> cases{
      {1, 0, RCertificatePrintDialog::kTemplate, "Stampa Progetto Certificato", nothing, unchanged},
      {11, 0, RCertificatePrintDialog::kTemplate, "Stampa Progetto Biglietto di auguri", nothing, unchanged},
      {2, 0, RLetterheadPrintDialog::kTemplate, "Stampa Progetto Carta da lettere", nothing, unchanged},
      {19, 0, RLetterheadPrintDialog::kTemplate, "Stampa Progetto Blocco note", nothing, unchanged},
      {3, 0, RCalendarPrintDialog::kTemplate, "Stampa Progetto Calendario",
       [](HWND w) { SelectInList(w, RSignPrintDialog::kPosterListId, 1); },
       [](RPrintPrefs& p) { EXPECT_EQ(p.m_TileCount, 4); }},
      {7, 0, RHalfPageCardPrintDialog::kTemplate, "Stampa Progetto Biglietto Mezza Pagina",
       [](HWND w) { ClickControl(w, RHalfPageCardPrintDialog::kInsideRadioId); },
       [](RPrintPrefs& p) { EXPECT_EQ(p.m_Side, 1); }},
      {15, 0, RHalfPageCardPrintDialog::kTemplate, "Stampa Progetto Cartoncino", nothing, unchanged},
      {22, 0, RBusinessCardPrintDialog::kTemplate, "Stampa Progetto Card personaggi",
       [](HWND w) { ClickControl(w, RBusinessCardPrintDialog::kCropMarksLabelId); },
       [](RPrintPrefs& p) { EXPECT_TRUE(p.m_fCropMarks); }},
      {21, 1, RBannerPrintDialog::kTemplate, "Stampa",
       [](HWND w) {
         // With orientation 1 the banner is wide and offers 1000 but not 1002. Choosing 1001
         // stores size 1, the same number that 1003 stores for a tall banner; the vertical flag
         // tells the two apart.
         EXPECT_TRUE(Visible(w, 1000));
         EXPECT_FALSE(Visible(w, 1002));
         ClickControl(w, 1001);
       },
       [](RPrintPrefs& p) {
         EXPECT_EQ(p.m_BannerSize, 1);
         EXPECT_FALSE(p.m_fVerticalBanner);
       }},
      {117, 0, RPhotoPrintDialog::kTemplate, "Stampa Progetto fotografico", nothing, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Make(c.type, c.orientation);
    auto dialog = Dialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    // Capturing the row by reference is fine because the callback runs inside the DoModal call
    // below, within the same pass of the loop.
    AnswerDialog([&](HWND window) {
      EXPECT_EQ(Text(window), c.title);
      c.act(window);
      KeepPicture(window, "print-kind-" + std::to_string(c.type));
      ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    // The dialog was run without RunPrintDialog, so the test stores its values into the settings
    // itself before checking them.
    dialog->StorePrintPrefs(Prefs());
    c.check(Prefs());
  }
}

// Catches a half-page card that forgets its stored side, and a tall banner offering
// the heights.
TEST_F(PrintDialogsTest, StoredSideAndTallBanner) {
  Make(7);
  // Set before the dialog is made, so the radio button can only be checked if the dialog reads the
  // stored side.
  Prefs().m_Side = 1;
  auto card = Dialog(RHalfPageCardPrintDialog::kTemplate);
  AnswerDialog([](HWND window) {
    EXPECT_TRUE(Checked(window, RHalfPageCardPrintDialog::kInsideRadioId));
    ClickControl(window, IDCANCEL);
  });
  card->DoModal();

  // Orientation 0 makes the same project type a tall banner, the counterpart of the wide one in
  // the table above.
  Make(21, 0);
  auto banner = Dialog(RBannerPrintDialog::kTemplate);
  AnswerDialog([](HWND window) {
    EXPECT_FALSE(Visible(window, 1000));
    EXPECT_TRUE(Visible(window, 1003));
    ClickControl(window, 1003);
    ClickControl(window, IDOK);
  });
  ASSERT_EQ(banner->DoModal(), IDOK);
  banner->StorePrintPrefs(Prefs());
  EXPECT_TRUE(Prefs().m_fVerticalBanner);
  EXPECT_EQ(Prefs().m_BannerSize, 1);
}

// Catches the postcard layouts not switching the project's type or the crop marks.
TEST_F(PrintDialogsTest, PostcardLayoutsSwitchTheProjectType) {
  RProject& project = Make(20);
  auto dialog = Dialog(RPostCardPrintDialog::kTemplate);
  AnswerDialog([&](HWND window) {
    KeepPicture(window, "print-postcard");
    ClickControl(window, RPostCardPrintDialog::kCropMarksCheckId);
    ClickControl(window, RPostCardPrintDialog::kFirstLayoutId + 2);
    // The type changes as soon as the layout is clicked, not at OK. The third layout turns type 20
    // into 76 and clears and disables the crop marks; the first layout brings back type 20 and
    // enables the box again.
    EXPECT_EQ(project.GetProjectType(), 76);
    EXPECT_FALSE(Checked(window, RPostCardPrintDialog::kCropMarksCheckId));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, RPostCardPrintDialog::kCropMarksCheckId)));
    ClickControl(window, RPostCardPrintDialog::kFirstLayoutId);
    EXPECT_EQ(project.GetProjectType(), 20);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, RPostCardPrintDialog::kCropMarksCheckId)));
    ClickControl(window, IDOK);
  });
  ASSERT_EQ(dialog->DoModal(), IDOK);
  // Layouts are stored counting from 0, so the first one, clicked last, is 0.
  EXPECT_EQ(Prefs().m_PostcardLayout, 0);
}

// The envelope cells: switches, sides and the positions outside the cells.
TEST(FeedPositionsTest, EnvelopeCellsAndPictures) {
  EXPECT_EQ(feed::EnvelopePicture(2, true), 22065u);
  EXPECT_EQ(feed::EnvelopePicture(3, false), 22067u);
  // Positions run from 0 to 27; 28 and -1 lie just outside and give 0 for no picture.
  EXPECT_EQ(feed::EnvelopePicture(28, true), 0u);
  EXPECT_EQ(feed::EnvelopePicture(-1, false), 0u);
  // Column 3 with all switches off is position 3. Here it is 3 + 8 = 11, and turning on the third
  // argument as well adds 14, which makes 25.
  EXPECT_EQ(feed::EnvelopePosition(3, true, false, true), 11);
  EXPECT_EQ(feed::EnvelopePosition(3, true, true, true), 25);
  EXPECT_EQ(feed::EnvelopePosition(3, false, false, false), 3);
  for (int32_t position : {6, 7, 20, 21}) {
    SCOPED_TRACE(position);
    // These four positions belong to no cell, and the two sides answer differently: -1 on one, the
    // last cell, 23, on the other. In C++ -1 % 6 stays -1, so the column passed on below is
    // negative and has to be taken as 0, giving 0 + 14.
    EXPECT_EQ(feed::EnvelopeCell(position, true), -1);
    EXPECT_EQ(feed::EnvelopeCell(position, false), 23);
    // The column of a position outside the cells counts as the first.
    EXPECT_EQ(feed::EnvelopePosition(feed::EnvelopeCell(position, true) % 6, false, true, true), 14);
  }
  // Cells 0 to 23 are one side and 24 to 47 the other. Turning a cell into a position and back
  // must return the same cell, provided the side is given along with it.
  for (int32_t cell = 0; cell < 48; ++cell) {
    const int32_t position = feed::EnvelopeCellPosition(cell);
    EXPECT_EQ(feed::EnvelopeCell(position, cell < 24), cell);
  }
  // The half sheet numbers its placements in its own order: position 2 is cell 0, 7 is cell 1 and
  // 0 is cell 2. That last pair is why the half sheet's feed dialog opens with placement 2
  // pressed.
  EXPECT_EQ(feed::StatementCell(2), 0);
  EXPECT_EQ(feed::StatementCell(7), 1);
  EXPECT_EQ(feed::StatementCell(0), 2);
  EXPECT_EQ(feed::StatementPicture(21), 22125u);
  EXPECT_EQ(feed::StatementPicture(2), 0u);
}

// Catches switches that compute the wrong position, a cancelled feed dialog whose
// clicks stay, and a cut-out envelope that can change its feed.
TEST_F(PrintDialogsTest, EnvelopeFeedDialog) {
  Make(23);
  auto dialog = Dialog(REnvelopePrintDialog::kTemplate);
  auto* envelope = static_cast<REnvelopePrintDialog*>(dialog.get());
  AnswerDialog([&](HWND window) {
    // The dialog opens on position 2 with the variant on, and its picture is the one
    // EnvelopePicture(2, true) gives.
    EXPECT_EQ(envelope->GetFeedPicture(), 22065u);
    KeepPicture(window, "print-envelope");
    // Cancelled after clicks: nothing changes.
    AnswerDialog([](HWND feedWindow) {
      ClickControl(feedWindow, RFeedPositionDialog::kPlacementIds[4]);
      ClickControl(feedWindow, RFeedPositionDialog::kFlapRadioId);
      ClickControl(feedWindow, IDCANCEL);
    });
    // The click opens the feed dialog and returns only after it has ended. Its answer must
    // therefore be queued before the click, and the envelope dialog can be checked straight after
    // it.
    ClickControl(window, REnvelopePrintDialog::kChangeId);
    EXPECT_EQ(envelope->GetFeedPosition(), 2);
    EXPECT_EQ(envelope->GetFeedVariant(), 1);
    AnswerDialog([](HWND feedWindow) {
      KeepPicture(feedWindow, "print-feed-position");
      // FromHandlePermanent looks up the object already attached to the window and never makes a
      // temporary one, so the cast finds the running dialog or gives null.
      auto* feedDialog = dynamic_cast<RFeedPositionDialog*>(CWnd::FromHandlePermanent(feedWindow));
      ASSERT_NE(feedDialog, nullptr);
      EXPECT_EQ(feedDialog->GetPressedPlacement(), 2);
      ClickControl(feedWindow, RFeedPositionDialog::kPlacementIds[3]);
      ClickControl(feedWindow, RFeedPositionDialog::kMoveCheckId);
      ClickControl(feedWindow, RFeedPositionDialog::kRotateCheckId);
      EXPECT_EQ(feedDialog->GetPlacementPicture(3), 22116u);
      ClickControl(feedWindow, RFeedPositionDialog::kFlapRadioId);
      // The flap side changes the picture of placement 3 but not which placement is pressed.
      EXPECT_EQ(feedDialog->GetPlacementPicture(3), 22113u);
      EXPECT_EQ(feedDialog->GetPressedPlacement(), 3);
      ClickControl(feedWindow, IDOK);
    });
    ClickControl(window, REnvelopePrintDialog::kChangeId);
    // Column 3, moved and turned: 3 + 8 + 14 = 25.
    EXPECT_EQ(envelope->GetFeedPosition(), 25);
    EXPECT_EQ(ItemText(window, IDCANCEL), "Chiudi");
    ClickControl(window, IDCANCEL);
  });
  EXPECT_EQ(dialog->DoModal(), IDCANCEL);
  // The envelope dialog ended with IDCANCEL and nothing was stored by hand, yet the settings hold
  // the new feed. Accepting the feed dialog is what settles it, hence the "Chiudi" on the button.
  EXPECT_EQ(Prefs().m_FeedPosition, 25);
  EXPECT_FALSE(Prefs().m_fFeedVariant);

  Make(27);
  auto cutOut = Dialog(REnvelopePrintDialog::kTemplate);
  AnswerDialog([](HWND window) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, REnvelopePrintDialog::kChangeId)));
    ClickControl(window, IDOK);
  });
  ASSERT_EQ(cutOut->DoModal(), IDOK);
  // The fixed feed is position 6, one of those outside the cells.
  EXPECT_EQ(Prefs().m_FeedPosition, 6);
}

// A position outside the cells offers the first row stamp side up, the last flap side
// up.
TEST_F(PrintDialogsTest, FeedDialogOutsideTheCells) {
  Make(23);
  for (int32_t stamp : {1, 0}) {
    SCOPED_TRACE(stamp);
    // The dialog works on these two variables through pointers, so they must outlive it. Position
    // 7 lies in no cell, and the variant picks the side it opens on.
    int32_t position = 7, variant = stamp;
    RFeedPositionDialog dialog(&position, &variant);
    AnswerDialog([&](HWND window) {
      // Stamp side up, cell -1 leaves no placement pressed. Flap side up, cell 23 is in column 23
      // % 6 = 5.
      EXPECT_EQ(dialog.GetPressedPlacement(), stamp ? -1 : 5);
      EXPECT_EQ(dialog.GetPlacementPicture(0), stamp ? 22064u : 22107u);
      // The turn is written through the pointer at once, and cancelling does not take it back, as
      // the check below shows. Undoing it is left to the caller, which the envelope test sees
      // done. With nothing pressed the turn counts from the first column: 0 + 14 = 14.
      ClickControl(window, RFeedPositionDialog::kRotateCheckId);
      ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    // The sixth column, turned, flap side up: 5 + 14.
    EXPECT_EQ(position, stamp ? 14 : 19);
  }
}

// Catches a half sheet opening on the settings' initial feed, and a feed chosen in a
// cancelled feed dialog.
TEST_F(PrintDialogsTest, StatementFeed) {
  Make(23);
  // The settings start on position 2, for which there is no half-sheet picture; the dialog has to
  // open on 0 instead.
  ASSERT_EQ(Prefs().m_FeedPosition, 2);
  auto dialog = Dialog(RStatementPrintDialog::kTemplate);
  auto* statement = static_cast<RStatementPrintDialog*>(dialog.get());
  AnswerDialog([&](HWND window) {
    EXPECT_EQ(statement->GetFeedPosition(), 0);
    EXPECT_EQ(statement->GetFeedPicture(), 22124u);
    KeepPicture(window, "print-statement");
    AnswerDialog([](HWND feedWindow) {
      auto* feedDialog = dynamic_cast<RStatementFeedPositionDialog*>(CWnd::FromHandlePermanent(feedWindow));
      EXPECT_EQ(feedDialog->GetPressedPlacement(), 2);
      ClickControl(feedWindow, RStatementFeedPositionDialog::kPlacementIds[0]);
      ClickControl(feedWindow, IDCANCEL);
    });
    ClickControl(window, RStatementPrintDialog::kChangeId);
    // Placement 0 was clicked before the cancel, so an unchanged 0 here means that the click was
    // dropped.
    EXPECT_EQ(statement->GetFeedPosition(), 0);
    AnswerDialog([](HWND feedWindow) {
      KeepPicture(feedWindow, "print-statement-feed");
      ClickControl(feedWindow, RStatementFeedPositionDialog::kPlacementIds[0]);
      ClickControl(feedWindow, IDOK);
    });
    ClickControl(window, RStatementPrintDialog::kChangeId);
    ClickControl(window, IDOK);
  });
  ASSERT_EQ(dialog->DoModal(), IDOK);
  dialog->StorePrintPrefs(Prefs());
  // Accepted this time, placement 0 turned up stores position 21.
  EXPECT_EQ(Prefs().m_FeedPosition, 21);

  // A new dialog over the same settings has to start from the stored 21 and show its picture, and
  // not fall back to position 0 as the first opening did.
  auto reopened = Dialog(RStatementPrintDialog::kTemplate);
  auto* again = static_cast<RStatementPrintDialog*>(reopened.get());
  AnswerDialog([&](HWND window) {
    EXPECT_EQ(again->GetFeedPicture(), 22125u);
    ClickControl(window, IDCANCEL);
  });
  reopened->DoModal();
}

}  // namespace
