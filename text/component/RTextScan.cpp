/*
 * Notes the document's selection when a scan starts and settles what is selected when it ends. The
 * constructor saves both locations and whether the document was active; EndWith chooses from that
 * state and the match it is given, then recomposes the column and redraws the view.
 */
#include "RTextScan.h"

RTextScan::RTextScan(RTextView& view) : m_View(view) {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  m_fActive = document.IsActive() ? 1 : 0;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), m_SavedMark, m_SavedPoint));
  const bool empty = m_SavedMark.paraNumber == m_SavedPoint.paraNumber && m_SavedMark.offset == m_SavedPoint.offset;
  m_fWithinSelection = m_fActive && !empty ? 1 : 0;
}

scContUnit* RTextScan::GetStream() const {
  ASSERT_ENGINE_LOCK_HELD();
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  ConvertEngineStatus(SCSelectionGetSpec(m_View.GetTextDocument()->GetSelection(), stream, spec));
  return stream;
}

void RTextScan::EndWith(scSelection* match) {
  RTextDocument& document = *m_View.GetTextDocument();
  scContUnit* stream = GetStream();
  scSelection* selection = document.GetSelection();
  // An inactive document wins over a match. In an active one without a match and before Finish,
  // the selection stays as it stands.
  if (!m_fActive) {
    document.SelectAllText();
  } else if (match != nullptr) {
    scTextLocation mark, point;
    ConvertEngineStatus(SCSelectionGetLocations(match, mark, point));
    ConvertEngineStatus(SCColumnSetSelection(stream, &mark, &point, selection, 0));
    document.SetSelection(selection);
  } else if (m_fFinished) {
    ConvertEngineStatus(SCColumnSetSelection(stream, &m_SavedMark, &m_SavedPoint, selection, 0));
    document.SetSelection(selection);
  }
  ConvertEngineStatus(SCColumnRecompose(m_View.GetColumn(), nullptr));
  m_View.Invalidate(true);
}
