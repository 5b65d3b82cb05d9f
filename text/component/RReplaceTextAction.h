// The match of a find iterator, or the word of a spell-check word iterator, replaced
// by a string as one undo step.
#pragma once

#include <cstdint>

#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class stFindIter;
class stTokenIter;

class RReplaceTextAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrUndoReplaceText;
  static constexpr YStringID kRedoStringId = kStrRedoReplaceText;

  // Replaces the iterator's current match at once; a replacement of any length is
  // held whole, and a null text is empty whatever its length says.
  RReplaceTextAction(RTextDocument* document, stFindIter& iterator, const uint16_t* text, int32_t length);
  RReplaceTextAction(RTextDocument* document, stTokenIter& iterator, const uint16_t* text, int32_t length);
  ~RReplaceTextAction() override;
  bool Do() override;
  void Undo() override;
  void Redo() override;

 private:
  template <class Iterator>
  void ReplaceCurrent(Iterator& iterator, const uint16_t* text, int32_t length);
  void Swap();

  scContUnit* m_pSavedText = nullptr;
  scTextLocation m_Start;
  scTextLocation m_End;
  bool m_fRedoing = false;
};
