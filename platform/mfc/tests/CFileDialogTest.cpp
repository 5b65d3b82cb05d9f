/*
 * Runs CFileDialog through whole modal sessions with no user present. Each test registers a
 * headless modal answer before DoModal, since DoModal returns only when the dialog has ended. In
 * the first two tests that callback plays the user, sending list, edit and button messages while
 * the overridden virtuals store what they see in the dialog object. Once DoModal is back, the
 * stored values and the path getters are compared with a folder of three empty files that the
 * fixture creates for each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "mfc/CFileDialog.h"
#include "mfc/DataExchange.h"
#include "test_resource_ids.h"
#include "win/detail/headless.h"

namespace {

class CPreviewFileDialog : public CFileDialog {
 public:
  CPreviewFileDialog()
      : CFileDialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    "Progetti (*.pzl)|*.pzl|Tutti i file (*.*)|*.*||") {
    // The flag makes the file dialog read lpTemplateName; without it the extra controls would not
    // be created.
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_FILE_EXTRA);
  }
  bool initialised = false;
  bool initDone = false;
  int width = 120;
  int previewClicks = 0;
  std::string pathAtChange;
  std::string folderAtChange;
  HWND parentAtInit = nullptr;

  BOOL OnInitDialog() override {
    initialised = true;
    parentAtInit = GetParent()->GetSafeHwnd();
    return CFileDialog::OnInitDialog();
  }
  // One exchange serves both directions: it shows 120 at the start and reads the edit field back
  // on OK. Text that is not a number fails the exchange and keeps the dialog open.
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_FILE_WIDTH, width); }
  void OnInitDone() override { initDone = true; }
  void OnFileNameChange() override {
    pathAtChange = GetPathName().Bytes();
    folderAtChange = GetFolderPath().Bytes();
  }
  afx_msg void OnPreview() { ++previewClicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewFileDialog, CFileDialog)
  ON_BN_CLICKED(IDC_FILE_PREVIEW, &CPreviewFileDialog::OnPreview)
END_MESSAGE_MAP()

class CFileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    // mkdtemp overwrites the six X characters in place, so the path is built in a mutable string
    // and copied to folder afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zyl-file-dialog-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    for (const char* name : {"alfa.pzl", "beta.pzl", "note.txt"}) {
      std::FILE* f = std::fopen((folder + "/" + name).c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
  }
  void TearDown() override {
    // The handlers capture locals of the test body by reference, and those are gone by now, so the
    // handler must not outlive the test.
    win::headless::SetModalHandler(nullptr);
    for (const char* name : {"alfa.pzl", "beta.pzl", "note.txt"}) std::remove((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
  }
  std::string folder;
};

// Catches a file dialog object not tied to its child template (no OnInitDialog, no
// message map, wrong parent), notifications that miss the virtual calls, and paths
// split wrongly after the run.
TEST_F(CFileDialogTest, ChildTemplateAndNotificationsReachTheObject) {
  CPreviewFileDialog dialog;
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  HWND fileDialog = nullptr;
  int listed = -1;
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    fileDialog = request.window;
    // Searching from -1 starts at the top of the list. LB_SETCURSEL does not notify the parent, so
    // the LBN_SELCHANGE that a real click would cause is sent by hand below.
    const LRESULT beta = ::SendDlgItemMessageA(fileDialog, lst1, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>("beta.pzl"));
    listed = static_cast<int>(::SendDlgItemMessageA(fileDialog, lst1, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>("note.txt")));
    ::SendDlgItemMessageA(fileDialog, lst1, LB_SETCURSEL, static_cast<WPARAM>(beta), 0);
    ::SendMessageA(fileDialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(fileDialog, lst1)));
    ::SendMessageA(::GetDlgItem(dialog.m_hWnd, IDC_FILE_PREVIEW), BM_CLICK, 0, 0);
    dialog.SetDlgItemText(IDC_FILE_WIDTH, "300");
    ::PostMessageA(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The OK click was posted, not sent, so it is handled after this callback returns; that click,
    // not the 0, gives DoModal its IDOK.
    return 0;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_TRUE(dialog.initDone);
  EXPECT_EQ(dialog.parentAtInit, fileDialog);
  EXPECT_EQ(listed, LB_ERR);  // the filter hides other files
  EXPECT_EQ(dialog.pathAtChange, folder + "/beta.pzl");
  EXPECT_EQ(dialog.folderAtChange, folder);
  EXPECT_EQ(dialog.previewClicks, 1);
  EXPECT_EQ(dialog.width, 300);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  // The window is already gone here, so these getters must work from the kept result: "beta.pzl"
  // splits into title "beta" and extension "pzl", without the dot.
  EXPECT_EQ(dialog.GetPathName().Bytes(), folder + "/beta.pzl");
  EXPECT_EQ(dialog.GetFileName().Bytes(), "beta.pzl");
  EXPECT_EQ(dialog.GetFileExt().Bytes(), "pzl");
  EXPECT_EQ(dialog.GetFileTitle().Bytes(), "beta");
  EXPECT_EQ(dialog.GetFolderPath().Bytes(), folder);
}

// Catches a refused template value or OnFileNameOK that still closes the dialog.
TEST_F(CFileDialogTest, RefusedNameKeepsTheDialogOpen) {
  class CRefusingDialog : public CPreviewFileDialog {
   public:
    int asked = 0;
    // Nonzero refuses the name: the first call makes asked 1 and refuses, the second makes it 2
    // and accepts.
    BOOL OnFileNameOK() override { return ++asked == 1; }
  } dialog;
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  bool stillOpen = false;
  // Three OK clicks follow. The first reaches OnFileNameOK and is refused, the second stops at the
  // width "molto" with asked still 1, and the third passes with 80 and raises asked to 2. The
  // first two are sent, so each is finished before the next line runs.
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    ::SetDlgItemTextA(request.window, edt1, "alfa.pzl");
    ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    stillOpen = ::IsWindowVisible(request.window);
    dialog.SetDlgItemText(IDC_FILE_WIDTH, "molto");
    ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    dialog.SetDlgItemText(IDC_FILE_WIDTH, "80");
    ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dialog.asked, 2);  // the refused width never reached OnFileNameOK
  EXPECT_EQ(dialog.width, 80);
  EXPECT_EQ(dialog.GetFileName().Bytes(), "alfa.pzl");
}

// Catches a save dialog whose cancel reports a name.
TEST_F(CFileDialogTest, CancelledSaveGivesNoName) {
  CFileDialog dialog(FALSE);
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDCANCEL; });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

}  // namespace
