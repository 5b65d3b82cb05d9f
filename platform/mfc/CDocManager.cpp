/*
 * Keeps the document templates and uses them to create, open, save and close documents. Opening a
 * file goes from the prompt, whose filters come from the templates, to the application if there is
 * one, and OpenDocumentFile then asks each template how well it matches the path. List order
 * matters: the first template serves new files and wins ties.
 */
#include "library_strings.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CFileDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/MessageBox.h"

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate) {
  if (docTemplate == nullptr) return;
  // The list owns its templates, so adding the same pointer twice would lead to a double delete.
  for (const auto& t : m_templateList)
    if (t.get() == docTemplate) return;
  m_templateList.emplace_back(docTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const {
  // A position is the index plus one, which keeps null free to mean the end. Two templates give
  // the positions 1, 2 and then null.
  return m_templateList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& position) const {
  // A null position wraps round to the largest size_t, so the range test below catches it and
  // returns null.
  const size_t index = static_cast<size_t>(reinterpret_cast<uintptr_t>(position)) - 1;
  if (index >= m_templateList.size()) {
    position = nullptr;
    return nullptr;
  }
  position = index + 1 < m_templateList.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 2)) : nullptr;
  return m_templateList[index].get();
}

int CDocManager::GetOpenDocumentCount() const {
  int count = 0;
  for (const auto& t : m_templateList)
    for (POSITION p = t->GetFirstDocPosition(); p != nullptr; t->GetNextDoc(p)) ++count;
  return count;
}

void CDocManager::OnFileNew() {
  if (!m_templateList.empty()) m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString name;
  if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  CWinApp* app = AfxGetApp();
  if (app != nullptr) app->OpenDocumentFile(name);
  else OpenDocumentFile(name);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                   CDocTemplate* docTemplate) {
  // Filters: each template's "name|ext|", then every file.
  CString filter, defaultExtension;
  for (const auto& t : m_templateList) {
    if (docTemplate != nullptr && t.get() != docTemplate) continue;
    CString name, extension;
    if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(extension, CDocTemplate::filterExt)) {
      // An extension of ".txt" becomes the pattern "*.txt" here and the default extension "txt"
      // below, taken from the first template that supplies both strings.
      filter += name + "|" + (extension[0] == '.' ? "*" + extension : extension) + "|";
      if (defaultExtension.IsEmpty()) defaultExtension = extension[0] == '.' ? extension.Mid(1) : extension;
    }
  }
  filter += zyl::mfc::LibraryString(AFX_IDS_ALLFILTER) + "|*.*||";
  CFileDialog dialog(openFileDialog, defaultExtension.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExtension),
                     fileName.IsEmpty() ? nullptr : static_cast<LPCSTR>(fileName), flags, filter);
  // Held in a local because m_ofn stores only the pointer, which must stay valid through DoModal.
  const CString title = zyl::mfc::LibraryString(titleId);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK) return FALSE;
  fileName = dialog.GetPathName();
  return !fileName.IsEmpty();
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR path) {
  if (path == nullptr || *path == '\0') return nullptr;
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestConfidence = CDocTemplate::noAttempt;
  for (const auto& t : m_templateList) {
    CDocument* open = nullptr;
    const CDocTemplate::Confidence c = t->MatchDocType(path, open);
    if (c == CDocTemplate::yesAlreadyOpen) {
      // Shown again rather than opened twice.
      POSITION p = open->GetFirstViewPosition();
      if (CView* view = p != nullptr ? open->GetNextView(p) : nullptr) {
        if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame();
      }
      return open;
    }
    // The strict comparison keeps the earlier template on a tie, and one that answers noAttempt is
    // not chosen.
    if (c > bestConfidence) {
      bestConfidence = c;
      best = t.get();
    }
  }
  return best != nullptr ? best->OpenDocumentFile(path) : nullptr;
}

BOOL CDocManager::SaveAllModified() {
  // Stops at the first refusal; documents saved by earlier templates stay saved.
  for (const auto& t : m_templateList)
    if (!t->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession) {
  for (const auto& t : m_templateList) t->CloseAllDocuments(endSession);
}
