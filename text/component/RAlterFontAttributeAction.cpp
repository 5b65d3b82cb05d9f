#include "RAlterFontAttributeAction.h"

#include "RRedoMark.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

scTextLocation At(int32_t paragraph, int32_t offset) {
  scTextLocation location;
  location.paraNumber = paragraph;
  location.offset = offset;
  return location;
}

}  // namespace

RAlterFontAttributeAction::RAlterFontAttributeAction(RTextDocument* document, const RCharacterSettings& settings)
    : RTextUndoableAction(document, "RAlterFontAttributeAction", kUndoStringId, kRedoStringId), m_Settings(settings) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

void RAlterFontAttributeAction::ApplyRuns(const std::vector<Run>& runs) {
  scSelection* selection = m_pDocument->GetSelection();
  RTextDamage damage;
  for (size_t i = 0; i < runs.size(); ++i) {
    scTextLocation from = At(runs[i].first.first, runs[i].first.second);
    scTextLocation to = i + 1 < runs.size() ? At(runs[i + 1].first.first, runs[i + 1].first.second) : m_End;
    if (CompareLocations(from, m_Start) < 0) from = m_Start;
    if (CompareLocations(to, m_End) > 0) to = m_End;
    if (CompareLocations(from, to) >= 0 || !runs[i].second) continue;
    SetSelectionRange(selection, from, to);
    ConvertEngineStatus(SCSelectionSetCharSpec(selection, runs[i].second, damage.Get()));
  }
  SetSelectionRange(selection, m_Start, m_End);
  m_pDocument->ApplyDamage(damage.Get());
  if (RTextView* view = m_pDocument->GetTextView()) view->BringLocationIntoView(m_End, false, true);
}

bool RAlterFontAttributeAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    if (m_fRedoing) {
      ApplyRuns(m_After);
    } else {
      scSelection* selection = m_pDocument->GetSelection();
      SetSelectionRange(selection, m_Start, m_End);
      scSpecList list;
      ConvertEngineStatus(SCSelectionGetCharSpecs(selection, list));
      for (const scSpecListEntry& entry : list) {
        m_Before.push_back({{entry.paraNumber, entry.offset}, entry.spec});
        RefCountPtr<stSpec> spec = entry.spec;
        if (spec) RTextDocument::ApplyCharacterSettingsToSpec(spec, m_pDocument->GetFontList(), m_Settings);
        m_After.push_back({{entry.paraNumber, entry.offset}, spec});
      }
      ApplyRuns(m_After);
    }
  }
  return RUndoableAction::Do();
}

void RAlterFontAttributeAction::Undo() {
  {
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    ApplyRuns(m_Before);
  }
  RUndoableAction::Undo();
}

void RAlterFontAttributeAction::Redo() {
  {
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}
