// The document of the crop page's view: a scrolling control document whose views are
// crop views. It tells the page after every action and every undo, so that the page
// can set its buttons (also when a group of actions closes); undone actions are freed at once (nothing to redo).
#pragma once

#include "RMBCString.h"
#include "RScrollControlDocument.h"

class RComponentDocument;

// What the crop document tells the page that owns it.
class RCropPageOwner {
 public:
  virtual ~RCropPageOwner() = default;
  virtual void UpdateButtons() = 0;
};

class REditCropDocument : public RScrollControlDocument {
 public:
  // The page is not owned; null for none.
  explicit REditCropDocument(RCropPageOwner* page);

  RControlView* CreateView(CWnd* dialog, UINT controlId) override;
  bool SendAction(RAction* action) override;
  // A group of actions tells the page when it closes.
  void EndMultiUndo(YStringID undoStringId, YStringID redoStringId) override;
  void CancelMultiUndo() override;
  // The first component of the type, or null.
  RComponentDocument* FindComponentOfType(const RMBCString& type) const;
  void UndoLast();

 private:
  void TellPage();

  RCropPageOwner* m_pPage;
};
