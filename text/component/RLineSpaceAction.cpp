/*
 * Changes line spacing by keeping paragraph and character spec runs from before and after the
 * change. The constructor widens the selection to whole paragraphs, and that range serves all
 * later steps. The first Do fills the four lists; Undo and Redo only pass the matching pair to
 * Apply. Selection moves made for measuring are wrapped in a saver, so the user's selection comes
 * back.
 */
#include "RLineSpaceAction.h"

#include <utility>

#include "RRedoMark.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextSpecRuns.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr int32_t kParagraphStart = 18;
constexpr int32_t kParagraphEnd = 19;

// Where a caret at `location` lands after the move.
scTextLocation MovedCaret(scSelection* selection, const scTextLocation& location, int32_t code) {
  // This moves the document's own selection, so the caller must hold an RSelectionSaver.
  SetSelectionRange(selection, location, location);
  ConvertEngineStatus(SCSelectionMove(selection, code));
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return point;
}

}  // namespace

RLineSpaceAction::RLineSpaceAction(RTextDocument* document, const RLineSpaceSettings& settings)
    : RTextUndoableAction(document, "RLineSpaceAction", kUndoStringId, kRedoStringId), m_Settings(settings) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  scSelection* selection = document->GetSelection();
  RSelectionSaver saver(selection);
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  // The ends are put in text order first. With a mark at 40 and a point at 12, the start is sought
  // from 12 and the end from 40.
  if (CompareLocations(point, mark) < 0) std::swap(mark, point);
  m_Start = MovedCaret(selection, mark, kParagraphStart);
  m_End = MovedCaret(selection, point, kParagraphEnd);
}

// Serves both directions: the caller passes the Before lists to undo and the After lists to do or
// redo. Paragraph runs go in first, then character runs over the stored range, whose damage is
// collected and handed to the document.
void RLineSpaceAction::Apply(scSpecList& paragraphs, const scSpecList& characters) {
  ApplyParagraphRuns(*m_pDocument, paragraphs, nullptr);
  RTextDamage damage;
  ApplyCharacterRuns(*m_pDocument, characters, m_Start, m_End, damage.Get());
  m_pDocument->ApplyDamage(damage.Get());
}

bool RLineSpaceAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  if (m_fRedoing) {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    Apply(m_ParagraphsAfter, m_CharactersAfter);
  } else {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    scSelection* selection = m_pDocument->GetSelection();
    RSelectionSaver saver(selection);
    RFontList& fonts = m_pDocument->GetFontList();
    // The same change is made to character specs and paragraph specs, so the two sets agree on the
    // spacing.
    const auto respace = [&](RefCountPtr<stSpec>& spec) {
      RTextDocument::ApplyLineSpacingToSpec(spec, fonts, m_Settings);
    };
    // The engine reads specs from the selection, so it must cover the whole range before either
    // list is fetched. Both lists are read before Apply alters the text.
    SetSelectionRange(selection, m_Start, m_End);
    ConvertEngineStatus(SCSelectionGetCharSpecs(selection, m_CharactersBefore));
    m_CharactersAfter = ComputeSpecRuns(m_CharactersBefore, respace);
    ConvertEngineStatus(SCSelectionGetParaSpecs(selection, m_ParagraphsBefore));
    m_ParagraphsAfter = ComputeSpecRuns(m_ParagraphsBefore, respace);
    Apply(m_ParagraphsAfter, m_CharactersAfter);
  }
  // The saver's block has ended, so after a first Do this is the user's own point and not the end
  // of the widened range.
  scTextLocation mark, point;
  GetSelectionRange(m_pDocument->GetSelection(), mark, point);
  if (RTextView* view = m_pDocument->GetTextView()) view->BringLocationIntoView(point, false, true);
  return RUndoableAction::Do();
}

void RLineSpaceAction::Undo() {
  {
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    {
      RSelectionChange change(m_pDocument->GetSelectionRecord());
      Apply(m_ParagraphsBefore, m_CharactersBefore);
    }
    if (RTextView* view = m_pDocument->GetTextView()) view->BringLocationIntoView(m_End, false, true);
  }
  RUndoableAction::Undo();
}

void RLineSpaceAction::Redo() {
  RRedoMark mark(m_fRedoing);
  RUndoableAction::Redo();
}
