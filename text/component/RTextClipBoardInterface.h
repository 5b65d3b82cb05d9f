// The clipboard interface of a text view (id 58): copy, cut, drop and paste of the
// selection, each through the action the view's own commands send. The order of the
// operations is fixed.
#pragma once

#include <cstdint>

#include "RDataTransfer.h"
#include "RInterface.h"
#include "RMFCCommandUI.h"

class RTextView;

class RTextClipBoardInterface : public RInterface {
 public:
  virtual bool Copy() = 0;
  virtual bool Cut() = 0;
  // False, with nothing changed, when the source offers no format the text takes.
  virtual bool DragDrop(RDataTransferSource* source, uint32_t unused, uint32_t effect) = 0;
  virtual bool Paste() = 0;
};

class RTextClipBoardInterfaceImp : public RTextClipBoardInterface {
 public:
  explicit RTextClipBoardInterfaceImp(RTextView& view) : m_View(view) {}
  static RInterface* CreateInterface(RTextView& view) { return new RTextClipBoardInterfaceImp(view); }

  bool Copy() override;
  bool Cut() override;
  bool DragDrop(RDataTransferSource* source, uint32_t unused, uint32_t effect) override;
  bool Paste() override;

 private:
  RTextView& m_View;
};

// The thesaurus interface (id 60): the thesaurus command on the view.
class RThesaurusInterface : public RInterface {
 public:
  virtual bool ShowThesaurus() = 0;
};

class RThesaurusInterfaceImp : public RThesaurusInterface {
 public:
  explicit RThesaurusInterfaceImp(RTextView& view) : m_View(view) {}
  static RInterface* CreateInterface(RTextView& view) { return new RThesaurusInterfaceImp(view); }

  bool ShowThesaurus() override;

 private:
  RTextView& m_View;
};
