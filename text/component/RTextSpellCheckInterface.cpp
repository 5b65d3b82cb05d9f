/*
 * Walks a text view's words for a spell checker, going through the paragraphs of the selection or
 * of the whole stream and the words within each. StartCheck opens the paragraph iterator, and each
 * FindNext steps a word iterator inside the current paragraph, moving to the next paragraph when
 * the words run out. GetCurrent and Replace act on the word that FindNext last reached, so they
 * need a successful FindNext first. Engine work here runs under gEngineLock.
 */
#include "RTextSpellCheckInterface.h"

#include <vector>

#include "ConvertEngineStatus.h"
#include "RTextContextSpan.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr int32_t kWordBuffer = 1024;

}  // namespace

RTextSpellCheckInterface::RTextSpellCheckInterface(RTextView& view) : m_Scan(view), m_View(view) {}

RTextSpellCheckInterface::~RTextSpellCheckInterface() {
  // The iterators are released here because member destruction would come after the lock is gone.
  // The word iterator came from the paragraph iterator, so it goes first.
  RLock lock(gEngineLock);
  m_pWords.reset();
  m_pParagraphs.reset();
}

RInterface* RTextSpellCheckInterface::CreateInterface(RTextView& view) {
  {
    RLock lock(gEngineLock);
    if (SCColumnIsEmpty(view.GetColumn()) == 1) return nullptr;
  }
  return new RTextSpellCheckInterface(view);
}

void RTextSpellCheckInterface::StartCheck() {
  RLock lock(gEngineLock);
  try {
    scSelection* selection = m_View.GetTextDocument()->GetSelection();
    stContUnitIter* paragraphs = nullptr;
    if (m_Scan.IsWithinSelection()) {
      ConvertEngineStatus(SCSelectionNewContUnitIter(selection, paragraphs));
    } else {
      ConvertEngineStatus(SCStreamNewContUnitIter(m_Scan.GetStream(), paragraphs));
    }
    m_pParagraphs.reset(paragraphs);
  } catch (...) {
    // Text the engine cannot walk has no words to check.
    m_pParagraphs.reset();
  }
}

bool RTextSpellCheckInterface::FindNext(RMBCString& word) {
  RLock lock(gEngineLock);
  if (!m_pParagraphs || m_Scan.IsFinished()) return false;
  // An existing word iterator means a paragraph is in progress. Its last word has been returned
  // once Next fails, and only then does the paragraph iterator advance. That step's result is not
  // looked at: the end shows when no word iterator can be made.
  if (m_pWords) {
    if (m_pWords->Next()) return FetchWord(word);
    m_pWords.reset();
    m_pParagraphs->Next();
  }
  stTokenIter* words = nullptr;
  if (m_pParagraphs->NewTokenIter(words) == 0 || !words) {
    m_pParagraphs.reset();
    m_Scan.Finish();
    return false;
  }
  m_pWords.reset(words);
  return FetchWord(word);
}

bool RTextSpellCheckInterface::FetchWord(RMBCString& word) {
  std::vector<char16_t> units(kWordBuffer);
  stUnivBuffer buffer{units.data(), kWordBuffer};
  int32_t length = m_pWords->GetToken(buffer);
  // A negative result carries the needed length: -1500 leads to a buffer of 1501 units and a
  // second fetch. If that fails too, the word comes out empty but still counts as found.
  if (length < 0) {
    // The word does not fit: a buffer one longer than the word takes it.
    units.resize(static_cast<size_t>(-length) + 1);
    buffer = stUnivBuffer{units.data(), static_cast<int32_t>(units.size())};
    length = m_pWords->GetToken(buffer);
    if (length < 0) length = 0;
  }
  word.Empty();
  for (int32_t i = 0; i < length; ++i) {
    const char16_t code = static_cast<char16_t>(SCCharToDisplay(units[static_cast<size_t>(i)]));
    word += RCharacter(static_cast<char>(ToWindows1252(code)));
  }
  return true;
}

void RTextSpellCheckInterface::EndCheck() {
  RLock lock(gEngineLock);
  // The scan gets the raw word iterator, so it has to end before the iterators are released.
  m_Scan.End(m_pWords.get());
  m_pWords.reset();
  m_pParagraphs.reset();
}

void RTextSpellCheckInterface::GetCurrent(RMBCString& context, int& offset) {
  context.Empty();
  offset = 0;
  RLock lock(gEngineLock);
  scSelection current;
  if (!m_pWords || m_Scan.IsFinished() || !m_pWords->GetSelection(current)) return;
  GetContextSpan(*m_View.GetTextDocument(), current, context, offset);
}

bool RTextSpellCheckInterface::Replace(const RMBCString&, const RMBCString& replacement) {
  return m_Scan.Replace(m_pWords.get(), replacement);
}
