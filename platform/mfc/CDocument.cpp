/*
 * Keeps a document's title, path and list of views in step, and carries out its saving and
 * closing. Views attach through AddView and RemoveView, both of which end in OnChangedViewList,
 * where losing the last view can close and delete the document. Closing works the other way round:
 * OnCloseDocument destroys the frames, their views drop off the list, and the document then
 * deletes itself if m_bAutoDelete is set. Saving runs from the commands through DoFileSave or
 * DoSave to OnSaveDocument, which a derived class has to override to write anything.
 */
#include "mfc/CDocument.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "library_strings.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CFileDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/FileNameFromTitle.h"
#include "mfc/FrameIds.h"
#include "mfc/MessageBox.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// Positions are index plus one, leaving null free to mean the end; FromPosition undoes this, and
// turns null into an index past any list.
POSITION ToPosition(size_t index) { return reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 1)); }
size_t FromPosition(POSITION position) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(position)) - 1; }

CString FileTitle(LPCSTR path) {
  CString name = path;
  // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole name.
  return name.Mid(name.ReverseFind('/') + 1);
}

}  // namespace

// Views may outlive the document, so their back pointers are cleared first, and the template then
// drops it from its list.
CDocument::~CDocument() {
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  m_viewList.clear();
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR title) {
  m_strTitle = title != nullptr ? title : "";
  UpdateFrameCounts();
}

// The title is replaced by the last part of the path, so a custom title has to be set after this
// call. An empty path also empties the title.
void CDocument::SetPathName(LPCSTR path, BOOL addToMRU) {
  m_strPathName = path != nullptr ? path : "";
  SetTitle(FileTitle(m_strPathName));
  CWinApp* app = AfxGetApp();
  if (addToMRU && app != nullptr && !m_strPathName.IsEmpty()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view) {
  if (view == nullptr || view->m_pDocument == this) return;
  // Leaving the old document may delete it, if this was its last view.
  if (view->m_pDocument != nullptr) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  view->m_pDocument = nullptr;
  OnChangedViewList();  // may delete this document
}

void CDocument::OnChangedViewList() {
  if (m_viewList.empty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.empty() ? nullptr : ToPosition(0); }

CView* CDocument::GetNextView(POSITION& position) const {
  const size_t index = FromPosition(position);
  if (index >= m_viewList.size()) {
    position = nullptr;
    return nullptr;
  }
  position = index + 1 < m_viewList.size() ? ToPosition(index + 1) : nullptr;
  return m_viewList[index];
}

// Walks a copy of the list, so an OnUpdate that adds or removes views does not invalidate the
// iteration.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  for (CView* view : std::vector<CView*>(m_viewList))
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

void CDocument::UpdateFrameCounts() {
  for (CView* view : m_viewList) {
    CFrameWnd* frame = view->GetParentFrame();
    if (frame != nullptr && frame->m_hWnd != nullptr) frame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The base version reports failure; a derived document overrides it to read the file.
BOOL CDocument::OnOpenDocument(LPCSTR) {
  AfxMessageBox(zyl::mfc::LibraryString(AFX_IDP_FAILED_TO_OPEN_DOC), MB_ICONEXCLAMATION);
  return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCSTR) {
  AfxMessageBox(zyl::mfc::LibraryString(AFX_IDP_FAILED_TO_SAVE_DOC), MB_ICONEXCLAMATION);
  return FALSE;
}

// Do not touch the document after this call when m_bAutoDelete is set.
void CDocument::OnCloseDocument() {
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the views' going must not delete the document under us
  while (!m_viewList.empty()) {
    CView* view = m_viewList.front();
    CFrameWnd* frame = view->GetParentFrame();
    if (frame != nullptr) {
      PreCloseFrame(frame);
      frame->DestroyWindow();
    } else {
      view->DestroyWindow();
    }
    // A view whose window did not go is let go of, so that the loop ends.
    if (!m_viewList.empty() && m_viewList.front() == view) RemoveView(view);
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

// Asks about saving only when this frame is the last one showing the document; a TRUE result lets
// the frame close.
BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
  for (CView* view : m_viewList) {
    CFrameWnd* other = view->GetParentFrame();
    if (other != nullptr && other != frame) return TRUE;  // another frame still shows it
  }
  return SaveModified();
}

// TRUE means the caller may go on: nothing was changed, the save succeeded, or the user chose No.
// Cancel and a failed save both give FALSE.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : FileTitle(m_strPathName);
  if (name.IsEmpty()) name = zyl::mfc::LibraryString(AFX_IDS_UNTITLED);
  switch (AfxMessageBox(zyl::mfc::LibraryString(AFX_IDP_ASK_TO_SAVE, name), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
  }
}

// Replaces control characters and characters that file names cannot hold, so "a/b:c" becomes
// "a-b-c". The unsigned cast keeps bytes of 0x80 and above from counting as control characters
// where char is signed.
CString zyl::mfc::FileNameFromTitle(const CString& title) {
  std::string name = static_cast<LPCSTR>(title);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || std::strchr("/\\:*?\"<>|", c) != nullptr) c = '-';
  return CString(name.c_str());
}

// A null path means ask for a name, starting from the current path or, failing that, the cleaned
// title. Cancelling the prompt returns FALSE before anything is written. The document takes the
// new path only if replace is set and the save succeeded.
BOOL CDocument::DoSave(LPCSTR path, BOOL replace) {
  CString newName = path != nullptr ? CString(path) : m_strPathName;
  if (newName.IsEmpty() || path == nullptr) {
    CWinApp* app = AfxGetApp();
    if (newName.IsEmpty()) newName = zyl::mfc::FileNameFromTitle(m_strTitle);
    if (app == nullptr || app->m_pDocManager == nullptr ||
        !app->m_pDocManager->DoPromptFileName(newName, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                              FALSE, m_pDocTemplate))
      return FALSE;
  }
  if (!OnSaveDocument(newName)) return FALSE;
  if (replace) SetPathName(newName);
  return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strPathName)); }

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

// The document's own handlers come first, then those of its template.
BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}
