// The calendar day editor as the user meets it: a double click on a cell of a monthly
// calendar in the program's main view opens it; the note is edited as rich text and
// goes back into the cell as one undoable change. Also the month picker through the
// Edit menu's command on a monthly project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "HeadlessProgramTest.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalendarInterface.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RCellContents.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDateTimeInterface.h"
#include "RDayPreview.h"
#include "REditDayDialogs.h"
#include "REditGenericDayDialog.h"
#include "RGrid.h"
#include "RPanel.h"
#include "RPaneView.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RTextInterface.h"
#include "mfc/CFrameWnd.h"
#include "win/commctrl/rich_edit.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"
#include "zyl_testing/dialog_driving.h"

namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;
using zyl::testing::Click;

constexpr int32_t kMonthlyCalendarProject = 4;
constexpr int kRichEdit = 2000, kSize = 1002, kBold = 1003, kCircle = 1021, kPreview = 1019;
constexpr int kChoose = 1009, kRemove = 1010, kTint = 1015;
// The 12th of March 2024 (the 1st is a Friday, cell 4).
constexpr int32_t kTwelfth = 4 + 11;


template <class Interface>
std::unique_ptr<Interface> CalendarInterface(RDocument& document, uint32_t id) {
  RComponentDocument* calendar = document.GetComponentWithUniqueId(4000);
  auto* view = calendar != nullptr ? dynamic_cast<RComponentView*>(calendar->GetActiveView()) : nullptr;
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(id));
  if (dynamic_cast<Interface*>(found.get()) == nullptr) return nullptr;
  return std::unique_ptr<Interface>(static_cast<Interface*>(found.release()));
}

CHARFORMAT FormatOf(HWND edit, long first, long last) {
  ::SendMessageA(edit, EM_SETSEL, first, last);
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  ::SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

std::string EditText(HWND edit) {
  char text[1024] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  return text;
}

int Check(HWND dialog, int id) { return static_cast<int>(::SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)); }

class CalendarDayEditorTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    const RProjectParams params(kMonthlyCalendarProject, 0, 0,
                                GetProjectTypeList().FindByType(kMonthlyCalendarProject));
    m_pDocument = m_Application.CreateProjectDocument(params, false);
    ASSERT_NE(m_pDocument, nullptr);
    auto date = CalendarInterface<RDateTimeInterface>(*m_pDocument, kDateTimeInterfaceId);
    ASSERT_NE(date, nullptr);
    date->SetDateTime(RDateTime(RDate(3, 1, 2024), RTime()), false);
    fs::create_directories(CALENDAR_TEST_OUTPUT);
  }
  std::unique_ptr<RCalendarInterface> Calendar() {
    return CalendarInterface<RCalendarInterface>(*m_pDocument, kCalendarInterfaceId);
  }

  // Runs `act` on the day editor once it is up; a dialog `act` leaves open is cancelled.
  void OnDialog(const std::function<void(HWND)>& act) {
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) Click(request.window, IDCANCEL);
      return 0;
    });
  }

  // A double click on the cell in the panel, as the user gives it.
  void DoubleClickCell(int32_t cell) {
    RComponentView* calendar = dynamic_cast<RComponentView*>(m_pDocument->GetComponentWithUniqueId(4000)->GetActiveView());
    ASSERT_NE(calendar, nullptr);
    std::unique_ptr<RGrid> grid(Calendar()->CreateGrid());
    ASSERT_NE(grid, nullptr);
    const RRealRect rect = grid->GetItemRect(calendar->GetReferenceSize(), kGridCell, cell);
    const RRealPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    RPanelView* panel = m_pDocument->GetProject()->GetPanel(0)->GetPanelView();
    panel->OnXLButtonDoubleClick(centre * calendar->GetBoundingRect().GetTransform(), 0);
    headless::PumpMessages();
  }

  int32_t UndoSteps() { return m_pDocument->GetUndoManager().CountUndoableActions(); }

  // A graphic of the graphic plug-in as the cell's illustration, as a stored cell holds it.
  void IllustrateCell(int32_t cell, uint32_t tint) {
    RComponentManager* manager = RApplication::GetApplicationGlobals()->m_pComponentManager;
    RComponentDocument* graphic = manager->CreateNewComponent(
        "SquareGraphic", nullptr, nullptr, RComponentAttributes::GetDefaultComponentAttributes("SquareGraphic"),
        RRealVectorRect(RRealRect(0, 0, 720, 720)), false);
    ASSERT_NE(graphic, nullptr);
    graphic->SetTint(tint, false);
    auto* contents = new RCellContents;
    contents->SetIllustration(graphic);
    ASSERT_TRUE(Calendar()->SetCellContents(cell, contents));
  }

  RCalimorDocument* m_pDocument = nullptr;
};

// Catches typing that does not reach the note, a mixed bold selection not shown mixed or
// not made whole, a typed size not applied on Tab, a limit other than 512, a circle box
// that misses the preview's grid, and an OK that is not one undo step with text and
// circle.
TEST_F(CalendarDayEditorTest, MonthlyCellEditedThroughTheMainView) {
  // At 20 points the note runs past the cell: OK's question is answered with Yes.
  RAlert::SetPresenter([](const char*, const char*, UINT) { return IDYES; });
  int32_t stepsBeforeOk = -1;
  bool opened = false;
  OnDialog([&](HWND dialog) {
    opened = true;
    auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(editor, nullptr);
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::GetDlgItem(dialog, 1008), nullptr);  // the placeholder made way
    EXPECT_EQ(::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 512);

    ::SetFocus(edit);
    headless::TypeText("Riunione di lavoro");
    headless::PumpMessages();
    EXPECT_EQ(EditText(edit), "Riunione di lavoro");

    FormatOf(edit, 0, 8);
    Click(dialog, kBold);
    FormatOf(edit, 0, -1);
    headless::PumpMessages();
    EXPECT_EQ(Check(dialog, kBold), BST_INDETERMINATE);
    Click(dialog, kBold);
    CHARFORMAT all = FormatOf(edit, 0, -1);
    EXPECT_TRUE((all.dwMask & CFM_BOLD) && (all.dwEffects & CFE_BOLD));
    EXPECT_EQ(Check(dialog, kBold), BST_CHECKED);
    Click(dialog, kBold);
    all = FormatOf(edit, 0, -1);
    EXPECT_TRUE((all.dwMask & CFM_BOLD) && !(all.dwEffects & CFE_BOLD));

    // A typed size counts once Tab leaves the box.
    HWND sizeBox = ::GetDlgItem(dialog, kSize);
    HWND sizeEdit = ::GetWindow(sizeBox, GW_CHILD);
    ::SetFocus(sizeEdit != nullptr ? sizeEdit : sizeBox);
    ::SetWindowTextA(sizeBox, "20");
    ::SendMessageA(dialog, WM_NEXTDLGCTL, 0, 0);  // what Tab does
    headless::PumpMessages();
    EXPECT_NE(::GetFocus(), sizeEdit);
    all = FormatOf(edit, 0, -1);
    EXPECT_TRUE(all.dwMask & CFM_SIZE);
    EXPECT_EQ(all.yHeight, 400);

    Click(dialog, kCircle);
    ::CheckDlgButton(dialog, kCircle, BST_CHECKED);
    Click(dialog, kCircle);
    EXPECT_TRUE(editor->GetGrid()->TestCellFlag(kTwelfth, kCellCircled));
    headless::PumpMessages();
    headless::SavePng(dialog, (std::string(CALENDAR_TEST_OUTPUT) + "/day-editor.png").c_str(), true);
    headless::SavePng(::GetDlgItem(dialog, kPreview), (std::string(CALENDAR_TEST_OUTPUT) + "/day-preview.png").c_str());

    stepsBeforeOk = UndoSteps();
    Click(dialog, IDOK);
  });
  DoubleClickCell(kTwelfth);
  ASSERT_TRUE(opened);
  EXPECT_EQ(UndoSteps(), stepsBeforeOk + 1);
  const RCellContents* edited = Calendar()->GetCellContents(kTwelfth);
  ASSERT_NE(edited, nullptr);
  EXPECT_TRUE(edited->IsCircled());
  EXPECT_NE(GetHolderRTF(edited->GetText()).find("Riunione di lavoro"), std::string::npos);

  m_pDocument->GetUndoManager().UndoAction();
  EXPECT_EQ(Calendar()->GetCellContents(kTwelfth), nullptr);
}

// Catches a limit that lets the 513th character in or does not mark the note changed,
// a typed size applied when the focus goes to Cancel, and a Cancel that changes the cell.
TEST_F(CalendarDayEditorTest, LimitAndCancel) {
  long length = 0;
  bool changed = false;
  LONG height = 0;
  OnDialog([&](HWND dialog) {
    auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    ::SetFocus(edit);
    const std::string long513(513, 'x');
    ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(long513.c_str()));
    headless::PumpMessages();
    length = ::GetWindowTextLengthA(edit);
    // Marked changed: the refresh timer's tick (its own, or this one) hands the note on.
    ::SendMessageA(dialog, WM_TIMER, REditGenericDayDialog::kRefreshTimer, 0);
    auto text = std::unique_ptr<RInterface>(editor->GetPreview()->GetTextView()->GetInterface(kTextInterfaceId));
    auto* textInterface = dynamic_cast<RTextInterface*>(text.get());
    ASSERT_NE(textInterface, nullptr);
    std::unique_ptr<RComponentDataHolder> holder(textInterface->CreateDataHolder());
    changed = GetHolderRTF(holder.get()).find(std::string(100, 'x')) != std::string::npos;
    FormatOf(edit, 0, -1);
    HWND sizeBox = ::GetDlgItem(dialog, kSize);
    HWND sizeEdit = ::GetWindow(sizeBox, GW_CHILD);
    ::SetFocus(sizeEdit != nullptr ? sizeEdit : sizeBox);
    ::SetWindowTextA(sizeBox, "30");
    ::SetFocus(::GetDlgItem(dialog, IDCANCEL));
    headless::PumpMessages();
    height = FormatOf(edit, 0, -1).yHeight;
    Click(dialog, IDCANCEL);
  });
  const int32_t steps = UndoSteps();
  DoubleClickCell(kTwelfth);
  EXPECT_EQ(length, 512);
  EXPECT_TRUE(changed);
  EXPECT_NE(height, 600);
  EXPECT_EQ(Calendar()->GetCellContents(kTwelfth), nullptr);
  EXPECT_LE(UndoSteps(), steps + 1);  // at most the calendar's activation
}

std::string Rtf(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}{\\f1\\froman DejaVu Serif;}}"
         "{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs24 " +
         body + "\\par}";
}

// Catches a refresh timer that is never started, and a tick that hands the note over
// when nothing in it changed (it would undo what was typed into the preview itself).
TEST_F(CalendarDayEditorTest, RefreshTimerHandsOnlyAChangedNoteToThePreview) {
  bool opened = false;
  OnDialog([&](HWND dialog) {
    opened = true;
    auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(editor, nullptr);
    std::unique_ptr<RInterface> found(editor->GetPreview()->GetTextView()->GetInterface(kTextInterfaceId));
    auto* text = dynamic_cast<RTextInterface*>(found.get());
    ASSERT_NE(text, nullptr);
    auto previewHolds = [text](const char* words) {
      std::unique_ptr<RComponentDataHolder> holder(text->CreateDataHolder());
      return GetHolderRTF(holder.get()).find(words) != std::string::npos;
    };
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Compleanno"));
    headless::PumpMessagesUntil([&] { return previewHolds("Compleanno"); });
    EXPECT_FALSE(editor->IsTextChanged());

    const std::string rtf = Rtf("In anteprima");
    RRTFTextHolder typedInThePreview(rtf.data(), rtf.size());
    text->SetDataFromHolder(&typedInThePreview);
    ::SendMessageA(dialog, WM_TIMER, REditGenericDayDialog::kRefreshTimer, 0);
    EXPECT_TRUE(previewHolds("In anteprima"));
    Click(dialog, IDCANCEL);
  });
  DoubleClickCell(kTwelfth);
  EXPECT_TRUE(opened);
}

// Catches a note that loses a style, a face, a size, a colour or its accented letters on
// its way into the rich edit and back into the cell, and an emptied note that comes
// back on OK.
TEST_F(CalendarDayEditorTest, NoteKeepsItsFormatsThroughTheRichEditAndAnEmptyNoteGoes) {
  const std::string rtf =
      Rtf("{\\b Grassetto} {\\i Corsivo} {\\ul Sottolineato} {\\f1 Serif} {\\fs36 Grande} {\\cf1 Rosso} "
          "\\'e0\\'e8\\'ec\\'f2\\'f9\\'80");
  auto* contents = new RCellContents;
  contents->SetText(new RRTFTextHolder(rtf.data(), rtf.size()));
  ASSERT_TRUE(Calendar()->SetCellContents(kTwelfth, contents));

  auto checkNote = [](HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    const std::string text = EditText(edit);
    EXPECT_NE(text.find("\xe0\xe8\xec\xf2\xf9\x80"), std::string::npos) << text;
    auto word = [&](const char* w) {
      const long at = static_cast<long>(text.find(w));
      EXPECT_GE(at, 0) << w;
      return FormatOf(edit, at, at + static_cast<long>(std::strlen(w)));
    };
    const CHARFORMAT bold = word("Grassetto"), italic = word("Corsivo"), underline = word("Sottolineato");
    EXPECT_TRUE(bold.dwEffects & CFE_BOLD);
    EXPECT_FALSE(bold.dwEffects & CFE_ITALIC);
    EXPECT_TRUE(italic.dwEffects & CFE_ITALIC);
    EXPECT_TRUE(underline.dwEffects & CFE_UNDERLINE);
    EXPECT_STREQ(word("Serif").szFaceName, "DejaVu Serif");
    EXPECT_STREQ(word("Grassetto").szFaceName, "Liberation Sans");
    EXPECT_EQ(word("Grande").yHeight, 360);
    EXPECT_EQ(word("Corsivo").yHeight, 240);
    EXPECT_EQ(word("Rosso").crTextColor, RGB(200, 0, 0));
  };
  OnDialog([&](HWND dialog) {
    checkNote(dialog);
    Click(dialog, IDOK);
  });
  DoubleClickCell(kTwelfth);
  // Once more from what the first OK stored.
  OnDialog([&](HWND dialog) {
    checkNote(dialog);
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    ::SendMessageA(edit, WM_CLEAR, 0, 0);
    headless::PumpMessages();
    Click(dialog, IDOK);
  });
  DoubleClickCell(kTwelfth);
  const RCellContents* emptied = Calendar()->GetCellContents(kTwelfth);
  EXPECT_TRUE(emptied == nullptr || !emptied->HasText());
}

// Catches a change-month command that is not wired to the month picker, a day left
// past the chosen month's end (31 March to April), and a change that is not undoable
// or not kept in the saved project.
TEST_F(CalendarDayEditorTest, ChangeMonthCommandPicksAprilFromTheLastOfMarch) {
  auto date = CalendarInterface<RDateTimeInterface>(*m_pDocument, kDateTimeInterfaceId);
  ASSERT_NE(date, nullptr);
  date->SetDateTime(RDateTime(RDate(3, 31, 2024), RTime()), false);
  date.reset();
  bool picked = false;
  headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
    if (request.kind != ModalKind::Dialog) return IDOK;
    headless::PumpMessages();
    HWND calendar = ::GetDlgItem(request.window, 1218);
    if (calendar == nullptr) return IDCANCEL;
    ::SetFocus(calendar);
    ::SendMessageA(calendar, WM_KEYDOWN, VK_NEXT, 0);  // one month on
    headless::PumpMessages();
    picked = true;
    Click(request.window, IDOK);
    return 0;
  });
  const int32_t steps = UndoSteps();
  m_Application.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kCmdEditCalendarDate, 0), 0);
  headless::PumpMessages();
  ASSERT_TRUE(picked);
  date = CalendarInterface<RDateTimeInterface>(*m_pDocument, kDateTimeInterfaceId);
  EXPECT_EQ(date->GetDateTime().GetDate(), RDate(4, 30, 2024));
  EXPECT_EQ(UndoSteps(), steps + 1);

  const std::string path = m_Folder + "/Aprile.zyl";
  ASSERT_TRUE(m_pDocument->OnSaveDocument(path.c_str()));
  m_pDocument->OnCloseDocument();
  auto* reopened = dynamic_cast<RCalimorDocument*>(m_Application.OpenDocumentFile(path.c_str()));
  ASSERT_NE(reopened, nullptr);
  date = CalendarInterface<RDateTimeInterface>(*reopened, kDateTimeInterfaceId);
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->GetDateTime().GetDate(), RDate(4, 30, 2024));
}

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// How much ink the window shows: the sum of each pixel's distance from white.
int64_t Ink(HWND window) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!headless::ReadPixels(window, pixels, width, height)) return 0;
  int64_t ink = 0;
  for (uint32_t p : pixels) ink += 765 - ((p >> 16) & 0xFF) - ((p >> 8) & 0xFF) - (p & 0xFF);
  return ink;
}

// Catches illustration controls left on for a cell without an illustration, choosing
// not offered through the program's art browser, a tint box that does not start on the
// illustration's tint, a tint or a removal that misses the preview or the cell, and an
// OK that is not one undo step.
TEST_F(CalendarDayEditorTest, IllustrationTintedAndRemoved) {
  constexpr int32_t kWeeklyCalendarProject = 5, kCell = 2;
  const RProjectParams params(kWeeklyCalendarProject, 0, 0, GetProjectTypeList().FindByType(kWeeklyCalendarProject));
  m_pDocument = m_Application.CreateProjectDocument(params, false);
  ASSERT_NE(m_pDocument, nullptr);
  OnDialog([&](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, kChoose));
    for (int id : {kRemove, kTint}) EXPECT_FALSE(Enabled(dialog, id)) << id;
  });
  DoubleClickCell(kCell);

  IllustrateCell(kCell, 100);
  int32_t steps = 0;
  OnDialog([&](HWND dialog) {
    auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetPreview()->GetIllustration(), nullptr);
    EXPECT_TRUE(Enabled(dialog, kChoose));
    EXPECT_TRUE(Enabled(dialog, kRemove));
    EXPECT_TRUE(Enabled(dialog, kTint));
    EXPECT_EQ(::SendDlgItemMessageA(dialog, kTint, CB_GETCURSEL, 0, 0), 0);  // "100%"
    HWND preview = ::GetDlgItem(dialog, kPreview);
    const int64_t untinted = Ink(preview);
    ::SendDlgItemMessageA(dialog, kTint, CB_SETCURSEL, 9, 0);  // "10%"
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kTint, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kTint)));
    headless::PumpMessages();
    EXPECT_EQ(editor->GetPreview()->GetIllustration()->GetTint(), 10u);
    EXPECT_LT(Ink(preview), untinted);
    headless::SavePng(dialog, (std::string(CALENDAR_TEST_OUTPUT) + "/day-editor-tinted.png").c_str(), true);
    steps = UndoSteps();
    Click(dialog, IDOK);
  });
  DoubleClickCell(kCell);
  EXPECT_EQ(UndoSteps(), steps + 1);
  ASSERT_NE(Calendar()->GetCellContents(kCell), nullptr);
  ASSERT_TRUE(Calendar()->GetCellContents(kCell)->HasIllustration());
  EXPECT_EQ(Calendar()->GetCellContents(kCell)->GetIllustration()->GetTint(), 10u);

  OnDialog([&](HWND dialog) {
    EXPECT_EQ(::SendDlgItemMessageA(dialog, kTint, CB_GETCURSEL, 0, 0), 9);
    Click(dialog, kRemove);
    auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
    EXPECT_EQ(editor->GetPreview()->GetIllustration(), nullptr);
    EXPECT_FALSE(Enabled(dialog, kRemove));
    EXPECT_FALSE(Enabled(dialog, kTint));
    steps = UndoSteps();
    Click(dialog, IDOK);
  });
  DoubleClickCell(kCell);
  EXPECT_EQ(UndoSteps(), steps + 1);
  const RCellContents* removed = Calendar()->GetCellContents(kCell);
  EXPECT_TRUE(removed == nullptr || !removed->HasIllustration());
  m_pDocument->GetUndoManager().UndoAction();
  ASSERT_NE(Calendar()->GetCellContents(kCell), nullptr);
  ASSERT_TRUE(Calendar()->GetCellContents(kCell)->HasIllustration());
  EXPECT_EQ(Calendar()->GetCellContents(kCell)->GetIllustration()->GetTint(), 10u);
}

// Stands for the art browser: "chooses" the placeholder graphic it is given, or cancels.
class ArtChooser : public RPaneView {
 public:
  explicit ArtChooser(RDocument* document) : RPaneView(document, nullptr) {}
  RComponentView* EditComponent(RComponentView* view, EActivationMethod, const RRealPoint&, uint32_t&,
                                uint32_t) override {
    ++asked;
    return choose ? view : nullptr;
  }
  bool choose = false;
  int asked = 0;
};

// Catches choosing left off with an art browser there, a cancelled choice that drops
// the illustration, and a chosen one that does not take its place with the box's tint.
TEST_F(CalendarDayEditorTest, IllustrationChosenThroughAnArtBrowser) {
  constexpr int32_t kWeeklyCalendarProject = 5, kCell = 2;
  const RProjectParams params(kWeeklyCalendarProject, 0, 0, GetProjectTypeList().FindByType(kWeeklyCalendarProject));
  m_pDocument = m_Application.CreateProjectDocument(params, false);
  ASSERT_NE(m_pDocument, nullptr);
  IllustrateCell(kCell, 30);
  OnDialog([](HWND) {});
  DoubleClickCell(kCell);  // the calendar active, the cell selected
  auto* calendar = dynamic_cast<RComponentView*>(m_pDocument->GetComponentWithUniqueId(4000)->GetActiveView());
  ASSERT_NE(calendar, nullptr);

  RDocument scratch;
  ArtChooser chooser(&scratch);
  OnDialog([&](HWND dialog) {
    auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Enabled(dialog, kChoose));
    RComponentDocument* old = editor->GetPreview()->GetIllustration();
    ASSERT_NE(old, nullptr);
    Click(dialog, kChoose);
    EXPECT_EQ(editor->GetPreview()->GetIllustration(), old);
    chooser.choose = true;
    Click(dialog, kChoose);
    RComponentDocument* chosen = editor->GetPreview()->GetIllustration();
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen, old);
    EXPECT_EQ(chosen->GetTint(), 30u);
    EXPECT_TRUE(Enabled(dialog, kRemove));
    Click(dialog, IDOK);
  });
  EXPECT_TRUE(EditCalendarDay(*calendar, m_pDocument, &chooser));
  EXPECT_EQ(chooser.asked, 2);
  ASSERT_NE(Calendar()->GetCellContents(kCell), nullptr);
  ASSERT_TRUE(Calendar()->GetCellContents(kCell)->HasIllustration());
  EXPECT_EQ(Calendar()->GetCellContents(kCell)->GetIllustration()->GetTint(), 30u);
}

// Catches a preview that does not fit the cell: the cell fills the control along one
// side and is centred along the other (a wide daily row fills the width); and a kind
// that opens another kind's editor.
TEST_F(CalendarDayEditorTest, EachKindOpensItsEditorWithTheCellFitted) {
  const struct {
    int32_t projectType;
    const char* caption;
    char fills;  // 'w' the width, 'h' the height, '?' either
  } kinds[] = {{4, "Modifica giorno", '?'}, {5, "Modifica giorno", '?'}, {6, "Modifica ora", 'w'}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.projectType);
    const RProjectParams params(kind.projectType, 0, 0, GetProjectTypeList().FindByType(kind.projectType));
    m_pDocument = m_Application.CreateProjectDocument(params, false);
    ASSERT_NE(m_pDocument, nullptr);
    bool opened = false;
    OnDialog([&](HWND dialog) {
      opened = true;
      char caption[64] = {};
      ::GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, kind.caption);
      auto* editor = dynamic_cast<REditGenericDayDialog*>(CWnd::FromHandlePermanent(dialog));
      ASSERT_NE(editor, nullptr);
      ASSERT_NE(editor->GetPreview(), nullptr);
      RDayPreviewView* view = editor->GetPreview()->GetView();
      ASSERT_NE(view, nullptr);
      const RRealRect cell = editor->GetGrid()->GetItemRect(editor->GetReferenceSize(), kGridCellWithLabel,
                                                            editor->GetCellContents()->GetCellIndex());
      const RRealSize client = view->GetSize();
      const float scale = view->GetScale().width;
      const float spareX = client.width - cell.Width() * scale, spareY = client.height - cell.Height() * scale;
      // In local units (1440 to the inch): a few twips are less than a pixel.
      const float filled = kind.fills == 'w' ? spareX : kind.fills == 'h' ? spareY : std::min(spareX, spareY);
      EXPECT_NEAR(filled, 0.0f, 15.0f) << spareX << " " << spareY;
      EXPECT_GE(std::min(spareX, spareY), -15.0f);
      // Centred: the cell's left and top edges land at half the spare room.
      EXPECT_NEAR((view->GetOffset().width + cell.left) * scale, spareX / 2, 15.0f);
      EXPECT_NEAR((view->GetOffset().height + cell.top) * scale, spareY / 2, 15.0f);
      Click(dialog, IDCANCEL);
    });
    DoubleClickCell(kind.projectType == 4 ? kTwelfth : 2);
    EXPECT_TRUE(opened);
    m_pDocument->OnCloseDocument();
  }
  m_pDocument = nullptr;
}

}  // namespace

namespace {

std::vector<uint32_t> PreviewPixels(HWND dialog) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  headless::ReadPixels(::GetDlgItem(dialog, kPreview), pixels, width, height);
  return pixels;
}

long Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  long count = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i];
  return count;
}

// Catches a note that the preview never shows (its text block pushed out of the cell):
// typed and handed over, it is drawn in the cell.
TEST_F(CalendarDayEditorTest, TheTypedNoteShowsInThePreview) {
  long drawn = 0;
  OnDialog([&](HWND dialog) {
    headless::PumpMessages();
    const std::vector<uint32_t> empty = PreviewPixels(dialog);
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Festa"));
    ::SendMessageA(dialog, WM_TIMER, REditGenericDayDialog::kRefreshTimer, 0);
    headless::PumpMessages();
    drawn = Differences(empty, PreviewPixels(dialog));
    headless::SavePng(::GetDlgItem(dialog, kPreview), (std::string(CALENDAR_TEST_OUTPUT) + "/day-preview-note.png").c_str());
    Click(dialog, IDCANCEL);
  });
  DoubleClickCell(kTwelfth);
  EXPECT_GT(drawn, 30) << "the note does not show in the preview";
}

}  // namespace

namespace {

// Catches a note that prints cut without a word: at the default size "Festa" runs past
// the cell's text area, and OK asks first; No keeps the dialog and the cell as they
// were, the smallest size lets OK through without a question.
std::vector<std::string> gQuestions;

TEST_F(CalendarDayEditorTest, OkAsksBeforeKeepingANoteThatDoesNotFit) {
  std::vector<std::string>& questions = gQuestions;
  questions.clear();
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    gQuestions.push_back(text);
    return IDNO;
  });
  bool stayedOpen = false;
  std::string committedBeforeFit;
  headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
    if (request.kind != ModalKind::Dialog) return IDOK;
    headless::PumpMessages();
    HWND dialog = request.window;
    HWND edit = ::GetDlgItem(dialog, kRichEdit);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Festa"));
    Click(dialog, IDOK);
    headless::PumpMessages();
    stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
    const RCellContents* cell = Calendar()->GetCellContents(kTwelfth);
    if (cell != nullptr) committedBeforeFit = GetHolderRTF(cell->GetText());
    if (!stayedOpen) return 0;
    HWND sizeBox = ::GetDlgItem(dialog, kSize);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    ::SendMessageA(sizeBox, CB_SETCURSEL, 0, 0);  // the smallest size
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSize, CBN_SELENDOK), reinterpret_cast<LPARAM>(sizeBox));
    Click(dialog, IDOK);
    headless::PumpMessages();
    if (::IsWindow(dialog) && ::IsWindowVisible(dialog)) Click(dialog, IDCANCEL);
    return 0;
  });
  DoubleClickCell(kTwelfth);
  ASSERT_EQ(questions.size(), 1u) << "a note that does not fit is kept without a word, or one that fits is questioned";
  EXPECT_NE(questions[0].find("non entra"), std::string::npos) << questions[0];
  EXPECT_TRUE(stayedOpen) << "No closed the editor";
  EXPECT_EQ(committedBeforeFit.find("Festa"), std::string::npos);
  const RCellContents* edited = Calendar()->GetCellContents(kTwelfth);
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(GetHolderRTF(edited->GetText()).find("Festa"), std::string::npos);
}

}  // namespace
