// Document templates tie a document class to the frame and view classes that show
// it, with the resources of one id: the menu, the icon and a string whose
// newline-separated fields name the kind (DocStringIndex). The document manager
// keeps the application's templates and opens, saves and closes through them.
#pragma once

#include <memory>
#include <vector>

#include "mfc/CCmdTarget.h"
#include "mfc/CList.h"
#include "mfc/CString.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen,
  };

  ~CDocTemplate() override;

  // Field `index` of the template string; FALSE (and empty) when it has none.
  virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
  virtual void LoadTemplate();

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& position) const = 0;
  virtual void AddDocument(CDocument* document);
  virtual void RemoveDocument(CDocument* document);

  // Null when the class cannot be made.
  virtual CDocument* CreateNewDocument();
  // A frame of the template's frame class showing a view of `document`; null when
  // it cannot be made.
  virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
  virtual void SetDefaultTitle(CDocument* document) = 0;
  // A null path makes a new untitled document. Null when nothing was opened (the
  // failure was shown).
  virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;
  virtual Confidence MatchDocType(LPCSTR path, CDocument*& match);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL endSession);

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  HMENU m_hMenuShared = nullptr;
  HACCEL m_hAccelTable = nullptr;

 protected:
  CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                    CRuntimeClass* viewClass);
  ~CMultiDocTemplate() override;

  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& position) const override;
  void AddDocument(CDocument* document) override;
  void RemoveDocument(CDocument* document) override;
  // "<name><n>": the doc-name field (the library's "Senza nome" when empty) and a
  // number counting up per template.
  void SetDefaultTitle(CDocument* document) override;
  CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;

  UINT m_nUntitledCount = 0;

 private:
  std::vector<CDocument*> m_docList;
};

class CDocManager : public CObject {
  DECLARE_DYNAMIC(CDocManager)
 public:
  CDocManager() = default;
  // Deletes the templates.
  ~CDocManager() override;

  void AddDocTemplate(CDocTemplate* docTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& position) const;
  int GetOpenDocumentCount() const;

  // New document of the first template (this library asks for no kind when there
  // are several).
  virtual void OnFileNew();
  virtual void OnFileOpen();
  // The open document of that path is activated instead of opened twice. Null when
  // nothing was opened.
  virtual CDocument* OpenDocumentFile(LPCSTR path);
  // Asks for a file name with the open or save dialog; FALSE when cancelled.
  virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                CDocTemplate* docTemplate);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL endSession);

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templateList;
};
