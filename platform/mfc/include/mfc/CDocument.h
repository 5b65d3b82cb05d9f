// Documents: the data behind one or more views, made and kept by a document
// template. A document knows its title, its file, whether it was changed since it
// was last saved, and its views; closing the last view closes it.
//
// Save and close sequence: SaveModified asks "save changes?" (Yes, No, Cancel)
// only while modified; Yes saves (asking for a name when there is none) and a
// failed save answers as Cancel, so nothing the user had is lost.
//
// This library has no archive: a document that reads or writes files overrides
// OnOpenDocument and OnSaveDocument; the defaults report the file as not opened or
// not saved.
#pragma once

#include <vector>

#include "mfc/CCmdTarget.h"
#include "mfc/CList.h"
#include "mfc/CString.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument() = default;
  // Leaves its template; views still attached lose their document.
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR title);
  const CString& GetPathName() const { return m_strPathName; }
  // Takes the title from the file name and, with `addToMRU`, adds the path to the
  // application's recent-file list.
  virtual void SetPathName(LPCSTR path, BOOL addToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& position) const;
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
  // Renames the frames of the views ("title:1", "title:2" when there are several).
  void UpdateFrameCounts();

  virtual void DeleteContents() {}
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR path);
  virtual BOOL OnSaveDocument(LPCSTR path);
  // Destroys the frames of the views, then the document when m_bAutoDelete.
  virtual void OnCloseDocument();
  virtual void PreCloseFrame(CFrameWnd*) {}
  // TRUE when the frame may close: when other frames show the document too, or
  // when SaveModified agrees.
  virtual BOOL CanCloseFrame(CFrameWnd* frame);
  virtual BOOL SaveModified();
  // Saves to `path`, or asks for a name when null (or with `replace`, when the
  // document has none). FALSE when the user cancelled or the save failed.
  virtual BOOL DoSave(LPCSTR path, BOOL replace = TRUE);
  virtual BOOL DoFileSave();
  virtual void OnChangedViewList();

  // The document's own map, then its template's.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

 protected:
  DECLARE_MESSAGE_MAP()

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_viewList;

  friend class CDocTemplate;
};

// The compound-document base: here a document like any other.
class COleDocument : public CDocument {
  DECLARE_DYNAMIC(COleDocument)
 public:
  COleDocument() = default;
};
