// A document shown in a dialog control: no file, no template, no frame. It keeps its
// own components and its own undo history, apart from any open document, and owns the
// control views made through CreateControlView.
#pragma once

#include <vector>

#include "RStandaloneDocument.h"

class CWnd;
class RControlView;

class RControlDocument : public RStandaloneDocument {
  DECLARE_DYNAMIC(RControlDocument)

 public:
  RControlDocument();
  // Deletes the control views it made (they let their controls go first), then the
  // components.
  ~RControlDocument() override;

  // A new view over the dialog's control; the caller adds it to the documents' views
  // (AddRView). Null when the dialog has no such control.
  virtual RControlView* CreateView(CWnd* dialog, UINT controlId);
  // CreateView, kept by this document until it goes.
  RControlView* CreateControlView(CWnd* dialog, UINT controlId);
  // One step back; what was undone is freed, so there is nothing to redo.
  void UndoLast();

  // A control document is never saved.
  BOOL OnSaveDocument(LPCSTR path) override;

 private:
  std::vector<RControlView*> m_OwnedViews;
};
