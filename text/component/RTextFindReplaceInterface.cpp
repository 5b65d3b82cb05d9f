/*
 * Steps through the matches of a pattern with an engine iterator that the first FindNext creates,
 * over the selection or the whole stream as m_Scan decides. GetCurrent and Replace work on the
 * match the iterator stands on, so they need a successful FindNext before them. EndSearch drops
 * iterator and pattern, and the next FindNext starts afresh.
 */
#include "RTextFindReplaceInterface.h"

#include "ConvertEngineStatus.h"
#include "RTextContextSpan.h"
#include "RTextDocument.h"
#include "TextEncoding.h"
#include "RTextView.h"
#include "TextGlobals.h"

RTextFindReplaceInterface::RTextFindReplaceInterface(RTextView& view) : m_Scan(view), m_View(view) {}

RTextFindReplaceInterface::~RTextFindReplaceInterface() {
  RLock lock(gEngineLock);
  // Released here, while the lock is held; left to member destruction, it would go after the lock.
  m_pIterator.reset();
}

bool RTextFindReplaceInterface::FindNext(uint32_t, const RMBCString& pattern) {
  RLock lock(gEngineLock);
  if (m_Scan.IsFinished()) return false;
  if (!m_pIterator) {
    // The engine string points into this member buffer, so the buffer is kept until EndSearch has
    // released the iterator.
    m_Pattern.clear();
    for (char16_t character : EngineTextOf(pattern)) m_Pattern.push_back(character);
    const stUnivString text{m_Pattern.data(), static_cast<int32_t>(m_Pattern.size())};
    constexpr uint32_t kForwardIgnoringCase = 0;
    try {
      scSelection* selection = m_View.GetTextDocument()->GetSelection();
      stFindIter* iterator = nullptr;
      if (m_Scan.IsWithinSelection()) {
        ConvertEngineStatus(SCSelectionNewFindIter(selection, text, kForwardIgnoringCase, iterator));
      } else {
        ConvertEngineStatus(SCStreamNewFindIter(m_Scan.GetStream(), text, kForwardIgnoringCase, iterator));
      }
      m_pIterator.reset(iterator);
    } catch (...) {
      // A search that cannot start finds nothing.
      m_pIterator.reset();
      return false;
    }
    if (!m_pIterator) return false;
  }
  if (!m_pIterator->Next()) {
    // Marks the scan finished, so further calls return false without touching the iterator.
    m_Scan.Finish();
    return false;
  }
  return true;
}

void RTextFindReplaceInterface::EndSearch() {
  RLock lock(gEngineLock);
  // The scan is ended while the iterator still exists, hence before the reset.
  m_Scan.End(m_pIterator.get());
  m_pIterator.reset();
  m_Pattern.clear();
}

void RTextFindReplaceInterface::GetCurrent(RMBCString& context, int& offset) {
  context.Empty();
  offset = 0;
  RLock lock(gEngineLock);
  scSelection current;
  if (!m_pIterator || m_Scan.IsFinished() || !m_pIterator->GetSelection(current)) return;
  GetContextSpan(*m_View.GetTextDocument(), current, context, offset);
}

bool RTextFindReplaceInterface::Replace(const RMBCString&, const RMBCString& replacement) {
  return m_Scan.Replace(m_pIterator.get(), replacement);
}
