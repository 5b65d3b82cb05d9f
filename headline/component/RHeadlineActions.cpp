/*
 * Runs the headline editor and applies its result, or a new text, as undoable steps. Both actions
 * hold the state that is not in the headline at the moment: Swap exchanges the two, so the same
 * call serves Do, Undo and a later redo. Do runs the base class first and stops if it refuses.
 * Calls of Do and Undo have to alternate, since a second swap in the same direction would bring
 * back the old state.
 */
#include "RHeadlineActions.h"

#include "ComponentTypes.h"
#include "RComponentView.h"
#include "REditHeadlineDlg.h"
#include "RHeadlineDocument.h"
#include "StringIds.h"

namespace {

constexpr YStringID kUndoEditHeadline = kStrUndoEditHeadline, kRedoEditHeadline = kStrRedoEditHeadline;
constexpr YStringID kUndoReplaceText = kStrUndoReplaceText, kRedoReplaceText = kStrRedoReplaceText;

RComponentView* ActiveView(RHeadlineDocument* document) {
  return dynamic_cast<RComponentView*>(document->GetActiveView());
}

}  // namespace

REditHeadlineAction::REditHeadlineAction(RHeadlineDocument* document)
    : RUndoableAction("REditHeadlineAction", kUndoEditHeadline, kRedoEditHeadline), m_pDocument(document) {
  YHeadlineData before;
  m_pDocument->GetHeadlineData(before);
  {
    // The inner block destroys the dialog before the headline is put back.
    REditHeadlineDlg dialog(before, m_pDocument->GetPersistantObject());
    if (dialog.RunModal()) {
      m_fDone = true;
      dialog.GetResult(m_Data);
    }
  }
  // The tabs changed the headline as they were left: back to where it stood, so that
  // a cancelled sheet changes nothing and undo after OK returns here.
  m_pDocument->SetHeadlineData(before);
}

REditHeadlineAction::~REditHeadlineAction() = default;

void REditHeadlineAction::Swap() {
  YHeadlineData current;
  m_pDocument->GetHeadlineData(current);
  m_pDocument->SetHeadlineData(m_Data);
  m_Data = current;
  RComponentView* view = ActiveView(m_pDocument);
  // The size is asked for after the new record is set, so the view takes the size that record
  // gives.
  if (view != nullptr && m_pDocument->GetComponentType() == kSpecialHeadlineComponent) {
    RHeadlineGraphic* graphic = m_pDocument->GetPersistantObject().GetGraphic(true);
    view->Resize(graphic->GetGraphicSize());
  }
  if (view != nullptr) view->InvalidateRenderCache();
  if (RDocument* parent = m_pDocument->GetParentDocument()) parent->XUpdateAllViews(RDocument::kUpdateContents, nullptr);
}

bool REditHeadlineAction::Do() {
  // A cancelled sheet leaves m_Data without a result, so it must not be swapped in.
  if (!m_fDone) return false;
  if (!RUndoableAction::Do()) return false;
  Swap();
  return true;
}

bool REditHeadlineAction::WriteScript(RScript&) const { return true; }

void REditHeadlineAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}

RSetHeadlineTextAction::RSetHeadlineTextAction(RHeadlineDocument* document, const RMBCString& text)
    : RUndoableAction("RSetHeadlineTextAction", kUndoReplaceText, kRedoReplaceText),
      m_pDocument(document),
      m_Text(text) {}

RSetHeadlineTextAction::~RSetHeadlineTextAction() = default;

void RSetHeadlineTextAction::Swap() {
  RHeadlinePersistantObject& headline = m_pDocument->GetPersistantObject();
  // A copy taken before SetText, which would otherwise lose the text that Undo needs.
  const RMBCString old = headline.GetText();
  headline.SetText(m_Text, true);
  m_Text = old;
  m_pDocument->InvalidateAllViews(true);
}

bool RSetHeadlineTextAction::Do() {
  if (!RUndoableAction::Do()) return false;
  Swap();
  return true;
}

bool RSetHeadlineTextAction::WriteScript(RScript&) const { return true; }

void RSetHeadlineTextAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}
