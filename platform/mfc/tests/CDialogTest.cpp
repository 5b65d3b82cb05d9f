/*
 * Runs a small data dialog modally, from an in-memory template and modelessly, and checks its
 * results, focus and window lifetime. Modal runs need no user: a handler or queued answer is
 * called while the dialog is up and drives it with keys or posted messages. Returning 0 from it
 * leaves the dialog running until those messages end it, while a non-zero value such as 42 becomes
 * the result of DoModal. The fixture supplies the owner window and resets the handler after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "mfc/CDialog.h"
#include "mfc/DataExchange.h"
#include "mfc/ModuleState.h"
#include "test_pictures.h"
#include "test_resource_ids.h"
#include "test_text.h"
#include "win/detail/headless.h"
#include "win/resource.h"

namespace {

constexpr UINT kProbe = WM_APP + 1;

class CDataDialog : public CDialog {
 public:
  explicit CDataDialog(CWnd* parent = nullptr) : CDialog(IDD_DATA, parent) {}
  int number = 5;
  CString name = "Tavola";
  bool initialised = false;
  int optionClicks = 0;
  // What the probe message saw while the dialog ran.
  bool probed = false;
  int focusAtProbe = 0;
  BOOL visibleAtProbe = FALSE;

  BOOL OnInitDialog() override {
    initialised = true;
    // The base call runs the first data exchange, which copies the members into the controls; that
    // is why tests can read "Tavola" and "5" there at once.
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_NAME, name);
    DDX_Text(dx, IDC_NUMBER, number);
    // The range check must directly follow the DDX call for the same control, because a refusal
    // puts the focus on the control exchanged last.
    DDV_MinMaxInt(dx, number, 1, 9);
  }
  afx_msg void OnOption() { ++optionClicks; }
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    probed = true;
    focusAtProbe = ::GetDlgCtrlID(::GetFocus());
    visibleAtProbe = IsWindowVisible();
    // Ends the modal loop. When a refused value rightly keeps the dialog open, DoModal would
    // otherwise not return.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDialog, CDialog)
  ON_BN_CLICKED(IDC_OPTION, &CDataDialog::OnOption)
  ON_MESSAGE(kProbe, &CDataDialog::OnProbe)
END_MESSAGE_MAP()

class CDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Principale", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr));
  }
  // The handlers capture locals of the test body by reference, so none may stay installed once the
  // test is over.
  void TearDown() override { win::headless::SetModalHandler(nullptr); }
  CWnd owner;
};

// Catches a modal run that misses OnInitDialog, ignores Enter, leaves the owner
// enabled or keeps a refused value out of the members.
TEST_F(CDialogTest, EnterSavesAndEndsWithOk) {
  CDataDialog dialog(&owner);
  BOOL ownerEnabledInside = TRUE;
  std::string nameShown;
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    // Message boxes come through the same handler, so the kind is checked before the request is
    // treated as the dialog.
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    ownerEnabledInside = owner.IsWindowEnabled();
    CString text;
    dialog.GetDlgItemText(IDC_NAME, text);
    nameShown = text.Bytes();
    dialog.SetDlgItemText(IDC_NUMBER, "7");
    dialog.GetDlgItem(IDC_NUMBER)->SetFocus();
    win::headless::Key(VK_RETURN);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_EQ(nameShown, "Tavola");
  EXPECT_EQ(dialog.number, 7);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(owner.IsWindowEnabled());
  // The window is gone after DoModal, but the C++ object and the values saved in its members
  // remain readable.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// Catches OnOK that closes the dialog although a value was refused, and a refusal
// that leaves the focus elsewhere.
TEST_F(CDialogTest, RefusedValueKeepsTheDialogOpen) {
  CDataDialog dialog(&owner);
  int boxes = 0;
  std::string boxText;
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind == win::detail::ModalKind::MessageBox) {
      ++boxes;
      boxText = request.text;
      return IDOK;
    }
    dialog.SetDlgItemText(IDC_NUMBER, "12");
    // Both messages are posted so that they run in order after the handler returns: OK is tried
    // first and refused, since 12 is above the maximum of 9, and then the probe records the focus
    // and visibility that the refusal left.
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    dialog.PostMessage(kProbe);
    return 0;
  });
  // IDCANCEL comes from the probe's own cancel command; IDOK here would mean that the refused
  // value had closed the dialog.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(boxText, "Immettere un numero intero compreso tra 1 e 9.");
  ASSERT_TRUE(dialog.probed);
  EXPECT_TRUE(dialog.visibleAtProbe);
  EXPECT_EQ(dialog.focusAtProbe, IDC_NUMBER);
}

// Catches Esc and scripted answers not reaching OnCancel / the result.
TEST_F(CDialogTest, CancelAndScriptedAnswers) {
  CDataDialog escaped(&owner);
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR {
    win::headless::Key(VK_ESCAPE);
    return 0;
  });
  EXPECT_EQ(escaped.DoModal(), IDCANCEL);

  CDataDialog answered(&owner);
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return 42; });
  EXPECT_EQ(answered.DoModal(), 42);
  EXPECT_TRUE(answered.initialised);

  CDialog missing(999u);
  // A template that cannot be found gives -1, which keeps a failed creation distinct from a
  // cancelled dialog.
  EXPECT_EQ(missing.DoModal(), -1);
}

// Catches an in-memory template that is not used, or a dialog object not tied to it.
TEST_F(CDialogTest, InitModalIndirectRunsFromMemory) {
  HINSTANCE instance = AfxGetResourceHandle();
  HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(IDD_DATA), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  auto* memory = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(instance, found)));
  CDataDialog dialog;
  // The constructor chose IDD_DATA by id. Clearing the name leaves the memory template as the only
  // source for the dialog.
  dialog.m_lpszTemplateName = nullptr;
  ASSERT_TRUE(dialog.InitModalIndirect(memory, &owner));
  std::string caption;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    // The caption has to be read while the dialog runs, because its window no longer exists after
    // DoModal.
    char text[64] = {};
    ::GetWindowTextA(request.window, text, sizeof text);
    caption = text;
    dialog.SetDlgItemText(IDC_NUMBER, "3");
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Dati del progetto");
  EXPECT_EQ(dialog.number, 3);
}

// Catches a modeless dialog whose message map, navigation helpers or EndDialog do
// not act on its window.
TEST_F(CDialogTest, ModelessDialogLivesUntilDestroyed) {
  CDataDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_DATA, &owner));
  EXPECT_TRUE(dialog.initialised);
  dialog.ShowWindow(SW_SHOW);
  CString text;
  dialog.GetDlgItemText(IDC_NUMBER, text);
  EXPECT_EQ(text.Bytes(), "5");

  RECT box;
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, IDC_OPTION), &box);
  // GetWindowRect gives screen coordinates, while the click is sent relative to the dialog's
  // client area, so the centre is converted first.
  POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  dialog.ScreenToClient(&centre);
  win::headless::Click(dialog.m_hWnd, centre.x, centre.y);
  // A modeless dialog has no message loop of its own, so the test dispatches the click before
  // counting it.
  win::headless::PumpMessages();
  EXPECT_EQ(dialog.optionClicks, 1);

  dialog.GotoDlgCtrl(dialog.GetDlgItem(IDC_NAME));
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_NAME);
  dialog.NextDlgCtrl();
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_NUMBER);
  dialog.PrevDlgCtrl();
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_NAME);
  dialog.SetDefID(IDCANCEL);
  // The low word carries the default button's id and the high word the DC_HASDEFID mark.
  EXPECT_EQ(dialog.GetDefID(), static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)));
  // In dialog units, 4 across and 8 down equal one average character. The pixel size depends on
  // the font, so the test asks only for a positive width.
  RECT units{0, 0, 4, 8};
  dialog.MapDialogRect(&units);
  EXPECT_GT(units.right, 0);

  const std::string png = (PictureFolder() / "dialog.png").string();
  EXPECT_TRUE(win::headless::SavePng(dialog.m_hWnd, png.c_str(), true));

  dialog.EndDialog(IDOK);
  // EndDialog only hides a modeless dialog. The handle stays valid until DestroyWindow, which also
  // clears m_hWnd.
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_NE(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
