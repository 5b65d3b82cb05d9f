#include "RTextFindReplaceInterface.h"

#include "ConvertEngineStatus.h"
#include "RTextContextSpan.h"
#include "RReplaceTextAction.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "TextGlobals.h"

RTextFindReplaceInterface::RTextFindReplaceInterface(RTextView& view) : m_View(view) {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  m_fActive = document.IsActive() ? 1 : 0;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), m_SavedMark, m_SavedPoint));
  const bool empty = m_SavedMark.paraNumber == m_SavedPoint.paraNumber && m_SavedMark.offset == m_SavedPoint.offset;
  m_fWithinSelection = m_fActive && !empty ? 1 : 0;
}

RTextFindReplaceInterface::~RTextFindReplaceInterface() {
  RLock lock(gEngineLock);
  m_pIterator.reset();
}

bool RTextFindReplaceInterface::FindNext(uint32_t, const RMBCString& pattern) {
  RLock lock(gEngineLock);
  if (m_fFinished) return false;
  if (!m_pIterator) {
    m_Pattern.clear();
    for (RMBCStringIterator at = pattern.Start(); at != pattern.End(); ++at)
      m_Pattern.push_back(static_cast<uint16_t>(*at));
    const stUnivString text{m_Pattern.data(), static_cast<int32_t>(m_Pattern.size())};
    constexpr uint32_t kForwardIgnoringCase = 0;
    try {
      scSelection* selection = m_View.GetTextDocument()->GetSelection();
      stFindIter* iterator = nullptr;
      if (m_fWithinSelection) {
        ConvertEngineStatus(SCSelectionNewFindIter(selection, text, kForwardIgnoringCase, iterator));
      } else {
        scContUnit* stream = nullptr;
        RefCountPtr<stSpec> spec;
        ConvertEngineStatus(SCSelectionGetSpec(selection, stream, spec));
        ConvertEngineStatus(SCStreamNewFindIter(stream, text, kForwardIgnoringCase, iterator));
      }
      m_pIterator.reset(iterator);
    } catch (...) {
      m_pIterator.reset();
      return false;
    }
    if (!m_pIterator) return false;
  }
  if (!m_pIterator->Next()) {
    m_fFinished = 1;
    return false;
  }
  return true;
}

void RTextFindReplaceInterface::EndSearch() {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  ConvertEngineStatus(SCSelectionGetSpec(document.GetSelection(), stream, spec));
  scSelection* selection = document.GetSelection();
  if (!m_fActive) {
    document.SelectAllText();
  } else if (!m_fFinished && m_pIterator) {
    scSelection match;
    if (m_pIterator->GetSelection(match)) {
      scTextLocation mark, point;
      ConvertEngineStatus(SCSelectionGetLocations(&match, mark, point));
      ConvertEngineStatus(SCColumnSetSelection(stream, &mark, &point, selection, 0));
      document.SetSelection(selection);
    }
  } else if (m_fFinished) {
    ConvertEngineStatus(SCColumnSetSelection(stream, &m_SavedMark, &m_SavedPoint, selection, 0));
    document.SetSelection(selection);
  }
  ConvertEngineStatus(SCColumnRecompose(m_View.GetColumn(), nullptr));
  m_View.Invalidate(true);
  m_pIterator.reset();
  m_Pattern.clear();
}

void RTextFindReplaceInterface::GetCurrent(RMBCString& context, int& offset) {
  context.Empty();
  offset = 0;
  RLock lock(gEngineLock);
  scSelection current;
  if (!m_pIterator || m_fFinished || !m_pIterator->GetSelection(current)) return;
  GetContextSpan(*m_View.GetTextDocument(), current, context, offset);
}

bool RTextFindReplaceInterface::Replace(const RMBCString&, const RMBCString& replacement) {
  if (!m_pIterator || m_fFinished) return false;
  try {
    std::vector<uint16_t> characters;
    for (uint32_t i = 0; i < replacement.GetStringLength(); ++i) characters.push_back(replacement[i]);
    RTextDocument& document = *m_View.GetTextDocument();
    RLock lock(gEngineLock);
    return document.SendAction(new RReplaceTextAction(&document, *m_pIterator, characters.data(),
                                                      static_cast<int32_t>(characters.size())));
  } catch (...) {
    return false;
  }
}
