/*
 * Carries out a text drop as an undoable action made of one or two chained halves. The target half
 * pastes at the drop location; for a move it also creates a source half that deletes the dragged
 * selection. That deletion is started from the target's constructor, before Do runs the paste, so
 * the drop location has to be corrected in between. Both halves are the same class and tell their
 * roles apart by m_fTargetSide, and each wraps its real work in m_pInner.
 */
#include "RDragDropTextAction.h"

#include "RAlert.h"
#include "RDragDrop.h"
#include "RPaneView.h"
#include "RRedoMark.h"
#include "RTextDeleteActions.h"
#include "RTextDocument.h"
#include "RTextEditActions.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

// The drop location as it will be once the dragged range [mark, point) is gone.
void AdjustForRemoval(scTextLocation& location, const scTextLocation& mark, const scTextLocation& point) {
  // A location before the end of the range needs no correction. For a range from offset 3 to 8 of
  // one paragraph, a drop at offset 10 becomes offset 5.
  const bool after = location.paraNumber > point.paraNumber ||
                     (location.paraNumber == point.paraNumber && location.offset >= point.offset);
  if (!after) return;
  // The offset goes first because the test needs the uncorrected paragraph number. With a range
  // from paragraph 1 offset 4 to paragraph 3 offset 2, a drop at paragraph 3 offset 6 becomes
  // paragraph 1 offset 8.
  if (location.paraNumber == point.paraNumber) location.offset -= point.offset - mark.offset;
  location.paraNumber -= point.paraNumber - mark.paraNumber;
}

void ActivateInParent(RTextDocument& document) {
  RTextView* view = document.GetTextView();
  RView* parent = view ? view->GetParentView() : nullptr;
  if (!parent) return;
  parent->ActivateComponentView(view, kMenuCommand, RRealPoint());
  if (auto* pane = dynamic_cast<RPaneView*>(parent)) pane->ActivateView();
}

void DeactivateInParent(RTextDocument& document) {
  RTextView* view = document.GetTextView();
  if (RView* parent = view ? view->GetParentView() : nullptr) parent->DeactivateComponentView();
}

}  // namespace

RDragDropTextAction::RDragDropTextAction(RTextDocument* target, RDataTransferSource& source,
                                         const scTextLocation& location, uint32_t effect, YDataFormat format)
    : RChainedUndoableAction("RDragDropTextAction", kUndoStringId, kRedoStringId),
      m_pTarget(target),
      m_fTargetSide(true),
      m_DropLocation(location) {
  RLock engine(gEngineLock);
  if (effect == kDropEffectMove && source.IsFormatAvailable(RDragDropInfo::GetFormat())) {
    RDragDropInfo info;
    RView* view = info.Paste(source) ? info.GetView() : nullptr;
    auto* sourceView = dynamic_cast<RTextView*>(view);
    if (!sourceView) {
      // Leaves m_pInner null as well, so Do answers false.
      m_fRefused = true;
      return;
    }
    m_pSource = sourceView->GetTextDocument();
    auto* partner = new RDragDropTextAction(m_pSource, this, m_pTarget);
    SetChainedAction(partner);
    if (m_pSource == m_pTarget) {
      // The dragged range is read from the selection here, while the text is still there; the
      // partner's deletion follows.
      scTextLocation mark, point;
      GetSelectionRange(m_pTarget->GetSelection(), mark, point);
      AdjustForRemoval(m_DropLocation, mark, point);
    }
    if (m_pSource->GetTopLevelDocument() == m_pTarget->GetTopLevelDocument()) partner->Do();
    else m_pSource->SendAction(partner);
  }
  {
    RDataObjectLock data(m_pTarget->GetTextObject());
    SetSelectionRange(m_pTarget->GetSelection(), m_DropLocation, m_DropLocation);
  }
  // Made only once the selection has been collapsed at the corrected drop location.
  m_pInner = std::make_unique<RPasteTextAction>(m_pTarget, &source, format, true);
}

RDragDropTextAction::RDragDropTextAction(RTextDocument* source, RDragDropTextAction* partner, RTextDocument* target)
    : RChainedUndoableAction("RDragDropTextAction", kUndoStringId, kRedoStringId, partner),
      m_pTarget(target),
      m_pSource(source),
      m_pInner(std::make_unique<RDeleteTextSelectionAction>(source)),
      m_fTargetSide(false) {}

RDragDropTextAction::~RDragDropTextAction() = default;

bool RDragDropTextAction::Do() {
  if (m_fRefused || !m_pInner) return false;
  if (!RUndoableAction::Do()) return false;
  // A redo: Redo brings the inner action back itself.
  if (m_fRedoing) return true;
  // Only a move between two text blocks switches the active view; a plain paste has a null
  // m_pSource.
  const bool between = m_fTargetSide && m_pSource && m_pSource != m_pTarget;
  if (between) {
    RLock engine(gEngineLock);
    RSelectionSaver saver(m_pTarget->GetSelection());
    ActivateInParent(*m_pTarget);
  }
  const bool done = m_pInner->Do();
  if (!m_fTargetSide) return done;
  if (!m_pTarget->IsActive()) {
    RLock engine(gEngineLock);
    SelectAllText(m_pTarget->GetSelection());
  }
  if (!done) ReportException(kDropFailed);
  return done;
}

void RDragDropTextAction::Undo() {
  RTextDocument& document = m_fTargetSide ? *m_pTarget : *m_pSource;
  const bool same = m_pSource == m_pTarget;
  std::unique_ptr<RSelectionChange> change;
  if (!m_fTargetSide) {
    if (same) change = std::make_unique<RSelectionChange>(document.GetSelectionRecord());
    else DeactivateInParent(document);
  }
  RChainedUndoableAction* partner = GetChainedAction();
  // With a partner that has no undo manager, the inner action is undone before the chain. On the
  // target side this takes the paste out before the base Undo, the reverse of the order in which
  // deletion and paste were done.
  if (partner && !partner->GetUndoManager()) {
    m_pInner->Undo();
    RChainedUndoableAction::Undo();
  } else {
    RChainedUndoableAction::Undo();
    m_pInner->Undo();
  }
  if (!m_fTargetSide && !same) ActivateInParent(document);
}

void RDragDropTextAction::Redo() {
  const bool same = m_pSource == m_pTarget;
  std::unique_ptr<RSelectionChange> change;
  if (m_fTargetSide && m_pSource) {
    if (same) change = std::make_unique<RSelectionChange>(m_pTarget->GetSelectionRecord());
    else DeactivateInParent(*m_pTarget);
  }
  {
    // The mark covers just the base Redo: a Do reached from there returns early, and the inner
    // action is redone once, below.
    RRedoMark mark(m_fRedoing);
    RChainedUndoableAction::Redo();
  }
  m_pInner->Redo();
  if (m_fTargetSide && m_pSource && !same) ActivateInParent(*m_pTarget);
}
