// A hyperlink given to (or, with an empty address, taken from) the selected text as
// one undo step: each run keeps its other attributes, takes the link's colour and is
// underlined while it is linked.
#pragma once

#include <vector>

#include "RSolidColor.h"
#include "RTextRangeRuns.h"
#include "RTextUndoableAction.h"
#include "RURLList.h"
#include "StringIds.h"

class RInsertHTMLLinkAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrAlterFontAttributeUndo;
  static constexpr YStringID kRedoStringId = kStrAlterFontAttributeRedo;

  RInsertHTMLLinkAction(RTextDocument* document, const RURL& url, const RSolidColor* colour);
  bool Do() override;
  void Undo() override;
  void Redo() override;

 private:
  RURL m_URL;
  RSolidColor m_Colour;
  scTextLocation m_Start;
  scTextLocation m_End;
  std::vector<RTextRangeRun> m_Before;
  std::vector<RTextRangeRun> m_After;
  bool m_fRedoing = false;
};
