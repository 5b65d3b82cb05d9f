/*
 * Drives property sheets and wizards with simulated mouse, keyboard and posted messages, and
 * checks page switching, validation, Apply, OK, Cancel and keyboard navigation. DoModal blocks the
 * test, so the work inside a modal sheet is done by a modal handler installed beforehand, which
 * posts messages or starts a timer and then returns 0 so that the sheet goes on running. Results
 * are gathered in locals or page counters and mostly checked once DoModal has returned. The pages
 * count their callbacks and exchange their fields with the controls through DoDataExchange.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mfc/CPropertySheet.h"
#include "mfc/DataExchange.h"
#include "test_pictures.h"
#include "test_resource_ids.h"
#include "win/commctrl/tab.h"
#include "win/detail/headless.h"

namespace {

constexpr UINT kProbe = WM_APP + 2;

class CGeneralPage : public CPropertyPage {
 public:
  CGeneralPage() : CPropertyPage(IDD_PAGE_GENERAL) {}
  CString title;
  int shadow = 1;
  // Stays false while the base OnInitDialog fills the controls, since putting text into the edit
  // can raise EN_CHANGE as well.
  bool ready = false;
  int applies = 0;
  int resets = 0;
  BOOL OnInitDialog() override {
    // The base call comes first and ready is set after it, so only later edits mark the page as
    // modified. In the other order a fresh sheet could open with Apply enabled.
    CPropertyPage::OnInitDialog();
    ready = true;
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_PAGE_EDIT, title);
    DDX_Check(dx, IDC_PAGE_CHECK, shadow);
  }
  BOOL OnApply() override {
    ++applies;
    return CPropertyPage::OnApply();
  }
  void OnReset() override { ++resets; }
  afx_msg void OnTitleChange() {
    if (ready) SetModified(TRUE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGeneralPage, CPropertyPage)
  ON_EN_CHANGE(IDC_PAGE_EDIT, &CGeneralPage::OnTitleChange)
END_MESSAGE_MAP()

class CDetailsPage : public CPropertyPage {
 public:
  CDetailsPage() : CPropertyPage(IDD_PAGE_DETAILS) {}
  int copies = 2;
  int activations = 0;
  BOOL OnSetActive() override {
    ++activations;
    return CPropertyPage::OnSetActive();
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_PAGE_SECOND_EDIT, copies);
    // The range check follows the transfer because it tests the value just read, and a failure is
    // tied to the control exchanged last.
    DDV_MinMaxInt(dx, copies, 1, 9);
  }
};

// A sheet whose probe message records what the test asks and then runs `then`.
class CProbeSheet : public CPropertySheet {
 public:
  CProbeSheet() : CPropertySheet("Opzioni") {}
  std::function<void()> probe;
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    if (probe) probe();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeSheet, CPropertySheet)
  ON_MESSAGE(kProbe, &CProbeSheet::OnProbe)
END_MESSAGE_MAP()

void ClickTab(CPropertySheet& sheet, int index) {
  HWND tab = sheet.GetTabControl()->m_hWnd;
  // TCM_GETITEMRECT answers in the tab control's client coordinates, which suit a click aimed at
  // that same window. The pump then lets the sheet react before the caller checks anything.
  RECT item;
  ::SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  win::headless::Click(tab, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  win::headless::PumpMessages();
}

HWND Item(CWnd& wnd, int id) { return ::GetDlgItem(wnd.m_hWnd, id); }

class CPropertySheetTest : public testing::Test {
 protected:
  void SetUp() override {
    // Drops the message boxes recorded by earlier tests, because one test counts them.
    win::headless::ClearModalAnswers();
    sheet.AddPage(&general);
    sheet.AddPage(&details);
  }
  // Handlers capture locals of the test by reference, so none may stay installed once the test
  // body has ended.
  void TearDown() override { win::headless::SetModalHandler(nullptr); }
  CGeneralPage general;
  CDetailsPage details;
  // Declared after the pages so that it is destroyed before them; the sheet is given pointers to
  // pages that it does not own.
  CProbeSheet sheet;
};

// Catches pages made before they are shown, placed outside the tab's display area,
// or a switch that leaves the old page visible.
TEST_F(CPropertySheetTest, TabsSwitchPages) {
  // Set before the window exists, so the text reaches the edit only through the data exchange at
  // creation.
  general.title = "Insegna";
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetPage(1), &details);
  EXPECT_EQ(sheet.GetActivePage(), &general);
  // A page's window is made when the page is first shown, so the second one has none yet.
  EXPECT_EQ(details.m_hWnd, nullptr);
  CString text;
  general.GetDlgItemText(IDC_PAGE_EDIT, text);
  EXPECT_EQ(text.Bytes(), "Insegna");

  char label[32] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = label;
  item.cchTextMax = sizeof label;
  ::SendMessageA(sheet.GetTabControl()->m_hWnd, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(label, "Dettagli");

  ClickTab(sheet, 1);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  ASSERT_NE(details.m_hWnd, nullptr);
  EXPECT_TRUE(details.IsWindowVisible());
  EXPECT_FALSE(general.IsWindowVisible());
  // The page is a child of the sheet and a sibling of the tab control, although it is placed over
  // the tab's area.
  EXPECT_EQ(::GetParent(details.m_hWnd), sheet.m_hWnd);
  RECT page, tab;
  details.GetWindowRect(&page);
  sheet.GetTabControl()->GetWindowRect(&tab);
  EXPECT_GE(page.left, tab.left);
  EXPECT_GT(page.top, tab.top);
  EXPECT_LE(page.right, tab.right);
  EXPECT_LE(page.bottom, tab.bottom);

  EXPECT_TRUE(sheet.SetActivePage(&general));
  EXPECT_EQ(sheet.GetActivePage(), &general);
  EXPECT_TRUE(sheet.SetActivePage(1));
  // One activation came from the click and one from this call; going back to the general page adds
  // none.
  EXPECT_EQ(details.activations, 2);
  EXPECT_FALSE(sheet.SetActivePage(5));

  // Removing a page before the active one keeps the active page and its tab.
  sheet.RemovePage(&general);
  EXPECT_EQ(general.m_hWnd, nullptr);
  EXPECT_EQ(sheet.GetPageCount(), 1);
  EXPECT_EQ(sheet.GetActivePage(), &details);
  // With the first page gone, the active page's tab has moved from index 1 to 0.
  EXPECT_EQ(::SendMessageA(sheet.GetTabControl()->m_hWnd, TCM_GETCURSEL, 0, 0), 0);
  sheet.DestroyWindow();
}

// Catches OnKillActive refusals that still switch the page or lose the focus and
// the message.
TEST_F(CPropertySheetTest, RefusedValueKeepsThePage) {
  ASSERT_TRUE(sheet.Create());
  ASSERT_TRUE(sheet.SetActivePage(1));
  // The text 12 lies outside the 1 to 9 that DDV_MinMaxInt allows, so leaving the page must fail.
  details.SetDlgItemText(IDC_PAGE_SECOND_EDIT, "12");
  ClickTab(sheet, 0);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_TRUE(details.IsWindowVisible());
  // The click is aimed at tab 0, so the tab control's selection must also end on 1, or it would
  // disagree with the page on view.
  EXPECT_EQ(::SendMessageA(sheet.GetTabControl()->m_hWnd, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(::GetFocus(), Item(details, IDC_PAGE_SECOND_EDIT));
  auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Immettere un numero intero compreso tra 1 e 9.");

  details.SetDlgItemText(IDC_PAGE_SECOND_EDIT, "4");
  EXPECT_TRUE(sheet.SetActivePage(0));
  EXPECT_EQ(details.copies, 4);
  sheet.DestroyWindow();
}

// Catches Apply that is enabled without a change, stays enabled after applying, or
// does not reach the pages' OnApply; CancelToClose; and OK and Cancel results.
TEST_F(CPropertySheetTest, ApplyFollowsSetModified) {
  // Each flag starts at the opposite of its expected value, so a handler or probe that never ran
  // makes the test fail.
  BOOL enabledAtStart = TRUE, enabledAfterChange = FALSE, enabledAfterApply = TRUE;
  int appliesAfterApply = 0;
  std::string applyText, okText;
  BOOL cancelEnabled = TRUE;
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    // A request that is not a dialog, such as a message box, is answered with OK at once.
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    HWND apply = Item(sheet, ID_APPLY_NOW);
    char text[32] = {};
    ::GetWindowTextA(apply, text, sizeof text);
    applyText = text;
    enabledAtStart = ::IsWindowEnabled(apply);
    general.SetDlgItemText(IDC_PAGE_EDIT, "Nuovo");
    enabledAfterChange = ::IsWindowEnabled(apply);
    const std::string png = (PictureFolder() / "sheet.png").string();
    EXPECT_TRUE(win::headless::SavePng(request.window, png.c_str(), true));
    // Posted and not sent, so both messages wait until the handler has returned. Apply is queued
    // ahead of the probe, so the probe sees the state that Apply left behind. The probe function
    // may therefore be assigned after its message is posted.
    sheet.PostMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
    sheet.PostMessage(kProbe);
    sheet.probe = [&] {
      enabledAfterApply = ::IsWindowEnabled(Item(sheet, ID_APPLY_NOW));
      appliesAfterApply = general.applies;
      // Called only after the Apply results are stored, because it changes the buttons: OK becomes
      // Chiudi and Cancel is disabled.
      general.CancelToClose();
      char ok[16] = {};
      ::GetWindowTextA(Item(sheet, IDOK), ok, sizeof ok);
      okText = ok;
      cancelEnabled = ::IsWindowEnabled(Item(sheet, IDCANCEL));
      sheet.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(sheet, IDOK)));
    };
    return 0;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(applyText, "Applica");
  EXPECT_FALSE(enabledAtStart);
  EXPECT_TRUE(enabledAfterChange);
  EXPECT_FALSE(enabledAfterApply);
  EXPECT_EQ(appliesAfterApply, 1);
  EXPECT_EQ(okText, "Chiudi");
  EXPECT_FALSE(cancelEnabled);
  // One call came from Apply and one from the closing OK.
  EXPECT_EQ(general.applies, 2);
  EXPECT_EQ(general.title.Bytes(), "Nuovo");

  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    win::headless::Key(VK_ESCAPE);
    return 0;
  });
  // The same sheet object runs a second time, this time ended by Escape, which must reach OnReset.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(general.resets, 1);
  EXPECT_EQ(details.m_hWnd, nullptr);
}

// Input run one step per timer tick, so each step has been handled before the
// next; `seen` holds the focused control's id before each step.
struct KeyScript {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  std::vector<int> seen;
};
// A timer callback is a plain function with no room for a context pointer, so the running script
// is reached through this global. RunScript sets it before the modal loop and clears it
// afterwards, so only one script can run at a time.
KeyScript* g_script = nullptr;

void CALLBACK StepKeyScript(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KeyScript& script = *g_script;
  // Recorded before the step runs, so a script of n steps that reaches its end leaves n + 1
  // entries, the last one showing the effect of the final step.
  script.seen.push_back(::GetDlgCtrlID(::GetFocus()));
  // Once the steps are used up, the timer stops and Cancel is posted so that DoModal returns. If a
  // step closes the sheet itself, this is not reached.
  if (script.next == script.steps.size()) {
    ::KillTimer(hwnd, id);
    ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  // The index moves on before the step is called, so a tick that arrives during the step would
  // take the next one and not repeat this one.
  script.steps[script.next++]();
}

INT_PTR RunScript(CPropertySheet& sheet, KeyScript& script) {
  g_script = &script;
  win::headless::SetModalHandler([](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    ::SetTimer(request.window, 7, 1, &StepKeyScript);
    return 0;
  });
  const INT_PTR result = sheet.DoModal();
  g_script = nullptr;
  return result;
}

void Tab() { win::headless::Key(VK_TAB); }
void ShiftTab() { win::headless::Chord({VK_SHIFT}, VK_TAB); }

// Catches Tab that stays inside the page, skips the sheet's buttons or does not
// come back round to the tab control; Shift+Tab going the wrong way.
TEST_F(CPropertySheetTest, TabWalksSheetAndPageAsOne) {
  KeyScript script;
  // Seven steps give eight recorded ids. Five Tabs go from the edit through the check box, OK,
  // Cancel and the tab control back to the edit; two Shift+Tabs then return to the tab control and
  // Cancel. Apply is not visited, since it is disabled until a page is modified.
  script.steps = {Tab, Tab, Tab, Tab, Tab, ShiftTab, ShiftTab};
  EXPECT_EQ(RunScript(sheet, script), IDCANCEL);
  const std::vector<int> expected = {IDC_PAGE_EDIT, IDC_PAGE_CHECK, IDOK, IDCANCEL, AFX_IDC_TAB_CONTROL,
                                     IDC_PAGE_EDIT, AFX_IDC_TAB_CONTROL, IDCANCEL};
  EXPECT_EQ(script.seen, expected);
}

// Catches a page's mnemonics that do not work from the sheet, and Enter in a page
// that misses the sheet's default button.
TEST_F(CPropertySheetTest, PageMnemonicsAndDefaultButtonWorkFromTheSheet) {
  KeyScript script;
  // Alt+O toggles the check box from 1 to 0, and Enter then presses OK. That closes the sheet with
  // IDOK before the script's own Cancel is posted.
  script.steps = {[] { win::headless::Chord({VK_MENU}, 'O'); }, [] { win::headless::Key(VK_RETURN); }};
  EXPECT_EQ(RunScript(sheet, script), IDOK);
  EXPECT_EQ(general.shadow, 0);
  EXPECT_EQ(general.applies, 1);
}

class CStepPage : public CPropertyPage {
 public:
  CStepPage(UINT templateId, DWORD buttons) : CPropertyPage(templateId), m_buttons(buttons) {}
  BOOL OnSetActive() override {
    // The cast holds because a page's parent window is the sheet. Buttons are requested on each
    // activation, so they follow the page on view.
    static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(m_buttons);
    return CPropertyPage::OnSetActive();
  }
  int finishes = 0;
  BOOL OnWizardFinish() override {
    ++finishes;
    return TRUE;
  }

 private:
  DWORD m_buttons;
};

// Fires once and then posts the probe, so that the Enter sent by the modal handler has moved the
// wizard on before the probe looks at it.
void CALLBACK ProbeLater(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(hwnd, id);
  ::PostMessageA(hwnd, kProbe, 0, 0);
}

// Catches wizards that show tabs, ignore the pages' button requests or do not end
// with Finish.
TEST_F(CPropertySheetTest, WizardStepsWithItsButtons) {
  CStepPage first(IDD_PAGE_GENERAL, PSWIZB_NEXT);
  CStepPage last(IDD_PAGE_DETAILS, PSWIZB_BACK | PSWIZB_FINISH);
  CProbeSheet wizard;
  wizard.AddPage(&first);
  wizard.AddPage(&last);
  wizard.SetWizardMode();
  BOOL tabVisible = TRUE, backEnabled = TRUE, finishVisible = FALSE, nextVisible = TRUE;
  int activeAtProbe = -1;
  wizard.probe = [&] {
    activeAtProbe = wizard.GetActiveIndex();
    finishVisible = ::IsWindowVisible(Item(wizard, ID_WIZFINISH));
    nextVisible = ::IsWindowVisible(Item(wizard, ID_WIZNEXT));
    // Pressing Finish from inside the probe is what ends DoModal, so the state must be read before
    // this call.
    wizard.PressButton(PSBTN_FINISH);
  };
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    tabVisible = wizard.GetTabControl()->IsWindowVisible();
    backEnabled = ::IsWindowEnabled(Item(wizard, ID_WIZBACK));
    win::headless::Key(VK_RETURN);  // Next is the default button
    ::SetTimer(request.window, 1, 1, &ProbeLater);
    return 0;
  });
  EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
  EXPECT_FALSE(tabVisible);
  EXPECT_FALSE(backEnabled);
  EXPECT_EQ(activeAtProbe, 1);
  EXPECT_TRUE(finishVisible);
  EXPECT_FALSE(nextVisible);
  // Only the page active at Finish gets OnWizardFinish; the first page is not asked.
  EXPECT_EQ(last.finishes, 1);
  EXPECT_EQ(first.finishes, 0);
}

}  // namespace
