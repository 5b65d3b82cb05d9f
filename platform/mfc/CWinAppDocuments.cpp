// The application's document commands, through its document manager.
#include "mfc/CCmdUI.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CRecentFileList.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/FrameIds.h"

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CDocManager& CWinApp::DocManager() {
  // The manager is made on first use, and one already set in m_pDocManager is used as it is. The
  // unique_ptr owns the manager made here.
  if (m_pDocManager == nullptr) {
    m_docManager = std::make_unique<CDocManager>();
    m_pDocManager = m_docManager.get();
  }
  return *m_pDocManager;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { DocManager().AddDocTemplate(docTemplate); }

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  // The query methods do not create a manager. Without one there are no templates or documents, so
  // they give null or zero.
  return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
  return m_pDocManager != nullptr ? m_pDocManager->GetNextDocTemplate(position) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR path) { return DocManager().OpenDocumentFile(path); }

// With no manager there is nothing to save, which counts as success.
BOOL CWinApp::SaveAllModified() { return m_pDocManager == nullptr || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL endSession) {
  if (m_pDocManager != nullptr) m_pDocManager->CloseAllDocuments(endSession);
}

int CWinApp::GetOpenDocumentCount() const {
  return m_pDocManager != nullptr ? m_pDocManager->GetOpenDocumentCount() : 0;
}

void CWinApp::OnFileNew() { DocManager().OnFileNew(); }

void CWinApp::OnFileOpen() { DocManager().OnFileOpen(); }

void CWinApp::OnAppExit() {
  // Asking the main window to close lets its own handlers react first, while posting the quit
  // message would end the loop without asking them.
  if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
  else PostQuitMessage(0);
}

void CWinApp::AddToRecentFileList(LPCSTR path) {
  if (m_pRecentFileList != nullptr && path != nullptr && *path != '\0') m_pRecentFileList->Add(path);
}

void CWinApp::LoadStdProfileSettings(UINT maxMru) {
  // Calling this again drops the old list and its pointer first, so a maximum of zero turns the
  // list off.
  m_recentFiles.reset();
  m_pRecentFileList = nullptr;
  if (maxMru == 0) return;
  // The command range has 16 ids, so a request for 20 entries becomes 16.
  if (maxMru > 16) maxMru = 16;
  m_recentFiles = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", static_cast<int>(maxMru));
  m_pRecentFileList = m_recentFiles.get();
  m_pRecentFileList->ReadList();
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
  if (m_pRecentFileList == nullptr) return FALSE;
  // ID_FILE_MRU_FILE1 maps to index 0 and the id two above it to index 2. The range test below
  // turns away ids with no entry behind them.
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  if (index < 0 || index >= m_pRecentFileList->GetCount()) return FALSE;
  // The path is copied, as opening the document can change the list while the path is still in
  // use.
  const CString path = (*m_pRecentFileList)[index];
  // A file that no longer opens leaves the list.
  if (OpenDocumentFile(path) == nullptr) m_pRecentFileList->Remove(index);
  // The command counts as handled even if the file did not open, so it is not routed further.
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
  if (m_pRecentFileList == nullptr) {
    ui->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(ui);
}
