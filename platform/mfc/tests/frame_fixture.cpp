/*
 * Runs a small multiple-document program inside each test and keeps a trace of what reaches it.
 * SetUp builds the main frame and registers the template, so new documents come through the
 * framework's own creation path. The routed handlers return FALSE after adding their name to the
 * shared Routed() list, so the command travels on to the next level. Message boxes take queued
 * answers, and TearDown closes the documents before it destroys the frame.
 */
#include "frame_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mfc/CCmdUI.h"
#include "mfc/CCommandLineInfo.h"
#include "mfc/CDC.h"

namespace frame_test {

// The template creates document, document frame and view from their runtime classes, so these need
// dynamic creation.
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)
IMPLEMENT_DYNCREATE(CNoteView, CView)
IMPLEMENT_DYNCREATE(CNoteChild, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CNoteMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CNoteDoc, CDocument)
  ON_COMMAND_EX(ID_TEST_ROUTED, &CNoteDoc::OnRouted)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteView, CView)
  ON_COMMAND_EX(ID_TEST_ROUTED, &CNoteView::OnRouted)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CNoteView::OnFilePrintDirect)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteChild, CMDIChildWnd)
  ON_COMMAND_EX(ID_TEST_ROUTED, &CNoteChild::OnRouted)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND_EX(ID_TEST_ROUTED, &CNoteMainFrame::OnRouted)
  ON_UPDATE_COMMAND_UI(ID_TEST_PAGE_PANE, &CNoteMainFrame::OnUpdatePage)
  ON_COMMAND(ID_TEST_PROMPTED, &CNoteMainFrame::OnPrompted)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteApp, CWinApp)
  ON_COMMAND_EX(ID_TEST_ROUTED, &CNoteApp::OnRouted)
END_MESSAGE_MAP()

BOOL CNoteDoc::OnNewDocument() {
  // The base call empties the document, so the starting text has to be set after it.
  if (!CDocument::OnNewDocument()) return FALSE;
  m_text = "nuova";
  return TRUE;
}

BOOL CNoteDoc::OnOpenDocument(LPCSTR path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return FALSE;
  std::stringstream text;
  text << in.rdbuf();
  // Reached only once the file is open, so a failed open leaves the current text alone.
  DeleteContents();
  m_text = text.str().c_str();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CNoteDoc::OnSaveDocument(LPCSTR path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << static_cast<LPCSTR>(m_text);
  // A failed open or write leaves the stream in a failed state, so this one test covers both as
  // well as the flush.
  if (!out.flush()) return FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CNoteView::OnDraw(CDC* dc) {
  CRect rect;
  GetClientRect(&rect);
  // The first document's view is blue, the others' green: a picture tells them apart.
  const CString title = GetDocument() != nullptr ? GetDocument()->GetTitle() : CString();
  // Without a document the title is empty and the view is green.
  dc->FillSolidRect(&rect, title.Right(1) == "1" ? RGB(0, 0, 255) : RGB(0, 128, 0));
}

void CNoteView::OnFilePrintDirect() {
  CWinApp* app = AfxGetApp();
  // "?" marks missing command-line information, as distinct from an empty printer name.
  const CString printer = app->m_pCmdInfo != nullptr ? app->m_pCmdInfo->m_strPrinterName : CString("?");
  Routed().push_back(std::string("print ") + static_cast<LPCSTR>(GetDocument()->GetTitle()) + " to '" +
                     static_cast<LPCSTR>(printer) + "'");
}

int CNoteMainFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_TEST_PAGE_PANE};
  if (!m_statusBar.Create(this, 0x50008220, AFX_IDW_STATUS_BAR)) return -1;
  // The count must match the array above.
  m_statusBar.SetIndicators(indicators, 3);
  return 0;
}

// Runs from the idle update, so a changed m_page shows only after Idle().
void CNoteMainFrame::OnUpdatePage(CCmdUI* ui) {
  CString text;
  text.Format("Pagina %d", m_page);
  ui->SetText(text);
  ui->Enable(TRUE);
}

void FrameTest::SetUp() {
  // The list and the answer queue outlive a test, so both start empty here.
  Routed().clear();
  win::headless::ClearModalAnswers();
  frame = new CNoteMainFrame;
  app.m_pMainWnd = frame;
  ASSERT_TRUE(frame->LoadFrame(IDR_TEST_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  frame->MoveWindow(0, 0, 640, 480);
  frame->ShowWindow(SW_SHOW);
  docTemplate = new CMultiDocTemplate(IDR_TEST_DOCUMENT, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteChild),
                                      RUNTIME_CLASS(CNoteView));
  app.AddDocTemplate(docTemplate);
  Idle();
}

void FrameTest::TearDown() {
  win::headless::ClearModalAnswers();
  app.CloseAllDocuments(TRUE);
  // A test may already have closed the main window, which leaves this null.
  if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
  MSG msg;
  // Drops what is left, a WM_QUIT included, so the next test starts with an empty queue.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void FrameTest::Idle() {
  win::headless::PumpMessages();
  // OnIdle returns nonzero while it wants another turn with a higher count.
  for (LONG count = 0; app.OnIdle(count); ++count) {
  }
}

// Peeks without removing, so PumpMessage finds a message waiting and does not block; a WM_QUIT
// stays in the queue.
void FrameTest::PumpThroughApplication() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) app.PumpMessage();
}

// The null path asks for a new, untitled document; the result is null if none could be made.
CNoteDoc* FrameTest::NewDocument() { return DYNAMIC_DOWNCAST(CNoteDoc, docTemplate->OpenDocumentFile(nullptr)); }

std::string FrameTest::WriteFile(const char* name, const char* text) {
  const std::string path = std::string(getenv("ZYL_USER_DATA")) + "/" + name;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A file that can't be opened reads as an empty string.
std::string FrameTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void FrameTest::AnswerMessageBox(int answer) {
  win::headless::QueueModalAnswer([this, answer](const win::detail::ModalRequest& request) -> INT_PTR {
    messageBoxTexts.push_back(request.text != nullptr ? request.text : "");
    return answer;
  });
}

}  // namespace frame_test
