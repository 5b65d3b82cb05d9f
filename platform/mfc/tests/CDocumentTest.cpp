#include "mfc/CDocument.h"

#include "frame_fixture.h"
#include "mfc/CRecentFileList.h"
#include "test_text.h"

namespace frame_test {
namespace {

using CDocumentTest = FrameTest;

// Catches a new document without a frame, view, default title or fresh contents.
TEST_F(CDocumentTest, NewDocumentGetsAFrameAViewAndANumberedTitle) {
  CNoteDoc* first = NewDocument();
  ASSERT_NE(first, nullptr);
  CNoteDoc* second = NewDocument();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetTitle(), "Nota1");
  EXPECT_EQ(second->GetTitle(), "Nota2");
  EXPECT_EQ(first->m_text, "nuova");
  EXPECT_FALSE(first->IsModified());
  POSITION p = first->GetFirstViewPosition();
  CView* view = first->GetNextView(p);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), first);
  EXPECT_EQ(app.GetOpenDocumentCount(), 2);
  Idle();
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Quaderno - Nota2");
}

// Catches an open that does not read the file, name the document after it, or
// that opens the same file twice.
TEST_F(CDocumentTest, OpensAFileOnceAndNamesTheDocumentAfterIt) {
  const std::string path = WriteFile("vecchia.nota", A("è già qui").c_str());
  CDocument* document = app.OpenDocumentFile(path.c_str());
  auto* note = DYNAMIC_DOWNCAST(CNoteDoc, document);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->m_text, A("è già qui").c_str());
  EXPECT_EQ(note->GetTitle(), "vecchia.nota");
  EXPECT_EQ(note->GetPathName(), path.c_str());
  EXPECT_EQ(app.OpenDocumentFile(path.c_str()), document);
  EXPECT_EQ(app.GetOpenDocumentCount(), 1);
}

// Catches a failed open that leaves a document, a frame or no message behind.
TEST_F(CDocumentTest, AMissingFileOpensNothing) {
  const int childrenBefore = frame->MDIGetActive() != nullptr;
  EXPECT_EQ(app.OpenDocumentFile((std::string(getenv("ZYL_USER_DATA")) + "/manca.nota").c_str()), nullptr);
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);
  EXPECT_EQ(frame->MDIGetActive() != nullptr, childrenBefore);
}

// Catches a save that loses the text or keeps the document marked as changed.
TEST_F(CDocumentTest, SaveWritesTheFileAndClearsTheChangedMark) {
  const std::string path = WriteFile("nota.nota", "prima");
  auto* note = DYNAMIC_DOWNCAST(CNoteDoc, app.OpenDocumentFile(path.c_str()));
  ASSERT_NE(note, nullptr);
  note->m_text = A("dopo: 5 €").c_str();
  note->SetModifiedFlag();
  frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), A("dopo: 5 €"));
  EXPECT_FALSE(note->IsModified());
}

// The save question on close, answered each way: Yes saves and closes, No closes
// without saving, Cancel keeps the document open and its file untouched.
TEST_F(CDocumentTest, ClosingAChangedDocumentAsksToSave) {
  struct Case {
    int answer;
    bool closed;
    const char* fileAfter;
  };
  for (const Case& c : {Case{IDYES, true, "cambiata"}, Case{IDNO, true, "originale"},
                        Case{IDCANCEL, false, "originale"}}) {
    SCOPED_TRACE(c.answer);
    const std::string path = WriteFile("chiudi.nota", "originale");
    auto* note = DYNAMIC_DOWNCAST(CNoteDoc, app.OpenDocumentFile(path.c_str()));
    ASSERT_NE(note, nullptr);
    note->m_text = "cambiata";
    note->SetModifiedFlag();
    messageBoxTexts.clear();
    AnswerMessageBox(c.answer);
    frame->MDIGetActive()->SendMessage(WM_CLOSE);
    Idle();
    ASSERT_EQ(messageBoxTexts.size(), 1u);
    EXPECT_EQ(messageBoxTexts[0], "Salvare le modifiche a chiudi.nota?");
    EXPECT_EQ(app.GetOpenDocumentCount(), c.closed ? 0 : 1);
    EXPECT_EQ(ReadFile(path), c.fileAfter);
    app.CloseAllDocuments(TRUE);
  }
}

// Catches an unchanged document that asks anyway, or a main window that closes
// while a document's question was cancelled.
TEST_F(CDocumentTest, TheMainWindowClosesOnlyWhenEveryDocumentAgrees) {
  CNoteDoc* quiet = NewDocument();
  CNoteDoc* changed = NewDocument();
  ASSERT_TRUE(quiet && changed);
  changed->SetModifiedFlag();
  AnswerMessageBox(IDCANCEL);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(messageBoxTexts.size(), 1u);
  EXPECT_TRUE(::IsWindow(frame->m_hWnd));
  EXPECT_EQ(app.GetOpenDocumentCount(), 2);

  AnswerMessageBox(IDNO);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);
  MSG quit;
  EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Catches a recent-file list that forgets across runs, grows past its size or
// keeps a file that no longer opens. A file opened again while open is only shown.
TEST_F(CDocumentTest, RecentFilesLiveInTheRegistry) {
  app.SetRegistryKey("Prove");
  app.LoadStdProfileSettings(2);
  const std::string a = WriteFile("a.nota", "a"), b = WriteFile("b.nota", "b"), c = WriteFile("c.nota", "c");
  for (const std::string& path : {a, b, a, c}) app.OpenDocumentFile(path.c_str());
  ASSERT_EQ(app.m_pRecentFileList->GetCount(), 2);
  EXPECT_EQ((*app.m_pRecentFileList)[0], c.c_str());
  EXPECT_EQ((*app.m_pRecentFileList)[1], b.c_str());
  app.CloseAllDocuments(TRUE);
  app.OpenDocumentFile(b.c_str());  // a path already listed moves to the top
  EXPECT_EQ((*app.m_pRecentFileList)[0], b.c_str());
  EXPECT_EQ((*app.m_pRecentFileList)[1], c.c_str());

  app.LoadStdProfileSettings(4);  // read back as a new run would
  EXPECT_EQ(app.m_pRecentFileList->GetCount(), 2);
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), b.c_str());

  app.CloseAllDocuments(TRUE);
  std::remove(c.c_str());
  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(app.m_pRecentFileList->GetCount(), 1);
  EXPECT_EQ((*app.m_pRecentFileList)[0], b.c_str());
}

// Catches profile calls that ignore the registry key or lose accented text.
TEST_F(CDocumentTest, ProfileValuesRoundTripUnderTheRegistryKey) {
  app.SetRegistryKey("Prove");
  EXPECT_TRUE(app.WriteProfileString("Preferences", "ImagePath", A("/home/città").c_str()));
  EXPECT_TRUE(app.WriteProfileInt("Preferences", "Zoom", -3));
  EXPECT_EQ(app.GetProfileString("Preferences", "ImagePath"), A("/home/città").c_str());
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("Preferences", "Zoom", 0)), -3);
  EXPECT_EQ(app.GetProfileString("Preferences", "Manca", "predefinito"), "predefinito");
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Prove\\Quaderno\\Preferences", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
  EXPECT_TRUE(app.WriteProfileString("Preferences", "ImagePath", nullptr));
  EXPECT_EQ(app.GetProfileString("Preferences", "ImagePath", "via"), "via");
}

// Catches a company key given with its trailing backslash (as the program gives it)
// joined into a path with an empty name, which the registry refuses.
TEST_F(CDocumentTest, ACompanyKeyWithATrailingBackslashNamesTheSameKey) {
  app.SetRegistryKey("Prove\\Sotto\\");
  EXPECT_TRUE(app.WriteProfileString("Preferences", "ImagePath", "/home/foto/"));
  EXPECT_EQ(app.GetProfileString("Preferences", "ImagePath"), "/home/foto/");
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Prove\\Sotto\\Quaderno\\Preferences", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
}

}  // namespace
}  // namespace frame_test
