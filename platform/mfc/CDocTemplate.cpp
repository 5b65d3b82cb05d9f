/*
 * Builds the document, frame and view that belong together from three runtime classes and one
 * resource id, and keeps track of the open documents. OpenDocumentFile drives the sequence: create
 * the document, create a frame whose context names the view class, fill the document, then run the
 * first update. The base class walks documents through GetFirstDocPosition and GetNextDoc, while
 * CMultiDocTemplate supplies the list behind them. Each document points back to its template, and
 * that pointer and the list have to change together.
 */
#include "mfc/CDocTemplate.h"

#include "frame_strings.h"
#include "library_strings.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "mfc/MessageBox.h"
#include "mfc/ModuleState.h"
#include "win/resource.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
  LoadTemplate();
}

// The shared menu has to be destroyed by hand, whereas accelerator tables loaded from resources
// are released by the system at exit.
CDocTemplate::~CDocTemplate() {
  if (m_hMenuShared != nullptr) ::DestroyMenu(m_hMenuShared);
}

// Each part is loaded only while it is still unset, so a repeated call neither leaks a menu nor
// replaces a handle in use.
void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
  const LPCSTR name = MAKEINTRESOURCEA(m_nIDResource);
  HINSTANCE menus = AfxFindResourceHandle(name, RT_MENU);
  // Probing with FindResourceA first lets a template without a menu resource simply keep a null
  // handle.
  if (m_hMenuShared == nullptr && ::FindResourceA(menus, name, RT_MENU) != nullptr)
    m_hMenuShared = ::LoadMenuA(menus, name);
  if (m_hAccelTable == nullptr) m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
}

// FALSE covers both a missing field and an empty one; text is overwritten either way.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  text = zyl::mfc::StringField(m_strDocStrings, static_cast<int>(index));
  return !text.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* document) { document->m_pDocTemplate = this; }

// A document that has since moved to another template keeps its new pointer.
void CDocTemplate::RemoveDocument(CDocument* document) {
  if (document->m_pDocTemplate == this) document->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (m_pDocClass == nullptr) return nullptr;
  CObject* object = m_pDocClass->CreateObject();
  // The cast gives null both when creation failed and when the class is not a document, so one
  // branch handles both, and deleting null does nothing.
  CDocument* document = DYNAMIC_DOWNCAST(CDocument, object);
  if (document == nullptr) {
    delete object;
    return nullptr;
  }
  AddDocument(document);
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
  if (m_pFrameClass == nullptr) return nullptr;
  // The context lives on the stack and reaches CFrameWnd::OnCreate during LoadFrame, so nothing
  // may keep its address afterwards.
  CCreateContext context;
  context.m_pCurrentFrame = other;
  context.m_pCurrentDoc = document;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* object = m_pFrameClass->CreateObject();
  CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, object);
  if (frame == nullptr) {
    delete object;
    return nullptr;
  }
  // Set before LoadFrame, which loads a table of its own only when the frame has none.
  if (m_hAccelTable != nullptr) frame->m_hAccelTable = m_hAccelTable;
  // A frame that got a window deletes itself as the window goes.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    if (frame->m_hWnd == nullptr) delete frame;
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
  frame->InitialUpdateFrame(document, makeVisible);
}

// An open document with the same path, ignoring case, wins over the extension test. With no match
// and no usable filter the answer is still yesAttemptForeign, so this version turns no path away.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR path, CDocument*& match) {
  match = nullptr;
  for (POSITION p = GetFirstDocPosition(); p != nullptr;) {
    CDocument* document = GetNextDoc(p);
    if (document->GetPathName().CompareNoCase(path) == 0) {
      match = document;
      return yesAlreadyOpen;
    }
  }
  CString extension;
  if (GetDocString(extension, filterExt) && !extension.IsEmpty()) {
    CString name = path;
    const int semicolon = extension.Find(';');
    // Only the first pattern counts: "*.txt;*.log" becomes "*.txt" and then ".txt", which is
    // compared with the end of the path.
    if (semicolon >= 0) extension = extension.Left(semicolon);
    if (extension[0] == '*') extension = extension.Mid(1);
    if (name.GetLength() >= extension.GetLength() &&
        name.Right(extension.GetLength()).CompareNoCase(extension) == 0)
      return yesAttemptNative;
  }
  return yesAttemptForeign;
}

// Stops at the first refusal; documents asked before it may already have been saved.
BOOL CDocTemplate::SaveAllModified() {
  for (POSITION p = GetFirstDocPosition(); p != nullptr;) {
    CDocument* document = GetNextDoc(p);
    if (document->IsModified() && !document->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // Each close removes the document from the list.
  while (POSITION p = GetFirstDocPosition()) GetNextDoc(p)->OnCloseDocument();
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, documentClass, frameClass, viewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  for (CDocument* document : std::vector<CDocument*>(m_docList)) CDocTemplate::RemoveDocument(document);
}

// A position is the list index plus one, so that index 0 differs from the null that means the end.
POSITION CMultiDocTemplate::GetFirstDocPosition() const {
  return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// With three documents the positions run 1, 2, 3 and then null. A null passed in wraps to a huge
// index and is caught by the range check.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& position) const {
  const size_t index = static_cast<size_t>(reinterpret_cast<uintptr_t>(position)) - 1;
  if (index >= m_docList.size()) {
    position = nullptr;
    return nullptr;
  }
  position = index + 1 < m_docList.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 2)) : nullptr;
  return m_docList[index];
}

void CMultiDocTemplate::AddDocument(CDocument* document) {
  CDocTemplate::AddDocument(document);
  m_docList.push_back(document);
}

void CMultiDocTemplate::RemoveDocument(CDocument* document) {
  CDocTemplate::RemoveDocument(document);
  std::erase(m_docList, document);
}

// The number follows the name directly, as in "Doc1" then "Doc2". The counter rises with each
// call, so closing a document does not free its number.
void CMultiDocTemplate::SetDefaultTitle(CDocument* document) {
  CString title;
  if (!GetDocString(title, docName)) title = zyl::mfc::LibraryString(AFX_IDS_UNTITLED);
  CString number;
  number.Format("%u", ++m_nUntitledCount);
  document->SetTitle(title + number);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible) {
  CDocument* document = CreateNewDocument();
  if (document == nullptr) {
    AfxMessageBox(zyl::mfc::LibraryString(AFX_IDP_FAILED_TO_CREATE_DOC), MB_ICONEXCLAMATION);
    return nullptr;
  }
  // Until it has a view the document must not close itself.
  const BOOL autoDelete = document->m_bAutoDelete;
  document->m_bAutoDelete = FALSE;
  CFrameWnd* frame = CreateNewFrame(document, nullptr);
  document->m_bAutoDelete = autoDelete;
  if (frame == nullptr) {
    AfxMessageBox(zyl::mfc::LibraryString(AFX_IDP_FAILED_TO_CREATE_DOC), MB_ICONEXCLAMATION);
    // With automatic deletion off, a failed frame leaves the document alive, so it is deleted
    // here.
    delete document;
    return nullptr;
  }
  if (path == nullptr) {
    SetDefaultTitle(document);
    if (!makeVisible) document->m_bEmbedded = TRUE;
    if (!document->OnNewDocument()) {
      frame->DestroyWindow();  // takes the document with its view
      return nullptr;
    }
  } else {
    if (!document->OnOpenDocument(path)) {
      frame->DestroyWindow();
      return nullptr;
    }
    // Set only after the open succeeded, so a failed path reaches neither the title nor the recent
    // files.
    document->SetPathName(path);
  }
  InitialUpdateFrame(frame, document, makeVisible);
  return document;
}
