/*
 * Replaces an iterator's current match and keeps the old text for undo. Unlike a usual action, the
 * replacement happens in the constructor, while the iterator is at hand; the first Do leaves the
 * text alone and only runs the base step. From then on the iterator is not needed: Undo and Redo
 * call Swap, which works from the stored range and the saved text.
 */
#include "RReplaceTextAction.h"

#include <vector>

#include "CT/SCITER.h"
#include "CT/SCSELECT.h"
#include "ConvertEngineStatus.h"
#include "RRedoMark.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "TextGlobals.h"

namespace {

template <class Iterator>
void MatchRange(Iterator& iterator, scTextLocation& start, scTextLocation& end) {
  scSelection match;
  iterator.GetSelection(match);
  ConvertEngineStatus(SCSelectionGetLocations(&match, start, end));
}

// These two overloads let one template serve both iterators, whose replacing calls have different
// names.
void Put(stFindIter& iterator, const stUnivString& text) { iterator.Replace(text); }
void Put(stTokenIter& iterator, const stUnivString& text) { iterator.SetToken(text); }

}  // namespace

RReplaceTextAction::RReplaceTextAction(RTextDocument* document, stFindIter& iterator, const uint16_t* text,
                                       int32_t length)
    : RTextUndoableAction(document, "RReplaceTextAction", kUndoStringId, kRedoStringId) {
  ReplaceCurrent(iterator, text, length);
}

RReplaceTextAction::RReplaceTextAction(RTextDocument* document, stTokenIter& iterator, const uint16_t* text,
                                       int32_t length)
    : RTextUndoableAction(document, "RReplaceTextAction", kUndoStringId, kRedoStringId) {
  ReplaceCurrent(iterator, text, length);
}

template <class Iterator>
void RReplaceTextAction::ReplaceCurrent(Iterator& iterator, const uint16_t* text, int32_t length) {
  RTextDocument* document = m_pDocument;
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  MatchRange(iterator, m_Start, m_End);
  // The copy has to be taken before Put, since the old text is gone from the document afterwards.
  document->CopyTextRange(m_Start, m_End, m_pSavedText);
  std::vector<char16_t> characters;
  if (text && length > 0) {
    characters.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) characters.push_back(static_cast<char16_t>(SCKeyToChar(text[i])));
  }
  stUnivString replacement;
  // The replacement only points into the vector, which must therefore live until Put has returned.
  // An empty vector gives a null pointer and length 0, which deletes the match.
  replacement.ptr = characters.empty() ? nullptr : characters.data();
  replacement.len = static_cast<int32_t>(characters.size());
  Put(iterator, replacement);
  // The new text may differ in length, so the range is read again from the iterator; Swap later
  // cuts exactly this range.
  MatchRange(iterator, m_Start, m_End);
  ConvertEngineStatus(SCColumnRecompose(document->GetColumn(), nullptr));
  document->InvalidateAllViews(true);
}

RReplaceTextAction::~RReplaceTextAction() {
  RLock engine(gEngineLock);
  SCTBObjDelete(m_pSavedText);
}

bool RReplaceTextAction::Do() {
  if (m_fRedoing) Swap();
  return RUndoableAction::Do();
}

// Cuts the text now in the range, restores the saved text at its start and keeps the cut text for
// the next call. Both ends are measured again because the two texts can differ in length.
void RReplaceTextAction::Swap() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  RSelectionChange change(m_pDocument->GetSelectionRecord());
  scContUnit* replaced = nullptr;
  m_pDocument->CutTextRange(m_Start, m_End, replaced);
  GetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
  m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
  scTextLocation ignored;
  GetSelectionRange(m_pDocument->GetSelection(), ignored, m_End);
  m_pSavedText = replaced;
}

void RReplaceTextAction::Undo() {
  Swap();
  RUndoableAction::Undo();
}

void RReplaceTextAction::Redo() {
  {
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}
