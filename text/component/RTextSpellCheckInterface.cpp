#include "RTextSpellCheckInterface.h"

#include <vector>

#include "ConvertEngineStatus.h"
#include "RTextContextSpan.h"
#include "RReplaceTextAction.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr int32_t kWordBuffer = 1024;

}  // namespace

RTextSpellCheckInterface::RTextSpellCheckInterface(RTextView& view) : m_View(view) {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  m_fActive = document.IsActive() ? 1 : 0;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), m_SavedMark, m_SavedPoint));
  const bool empty = m_SavedMark.paraNumber == m_SavedPoint.paraNumber && m_SavedMark.offset == m_SavedPoint.offset;
  m_fWithinSelection = m_fActive && !empty ? 1 : 0;
}

RTextSpellCheckInterface::~RTextSpellCheckInterface() {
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
    if (m_fWithinSelection) {
      ConvertEngineStatus(SCSelectionNewContUnitIter(selection, paragraphs));
    } else {
      scContUnit* stream = nullptr;
      RefCountPtr<stSpec> spec;
      ConvertEngineStatus(SCSelectionGetSpec(selection, stream, spec));
      ConvertEngineStatus(SCStreamNewContUnitIter(stream, paragraphs));
    }
    m_pParagraphs.reset(paragraphs);
  } catch (...) {
    m_pParagraphs.reset();
  }
}

bool RTextSpellCheckInterface::FindNext(RMBCString& word) {
  RLock lock(gEngineLock);
  if (!m_pParagraphs || m_fFinished) return false;
  if (m_pWords) {
    if (m_pWords->Next()) return FetchWord(word);
    m_pWords.reset();
    m_pParagraphs->Next();
  }
  stTokenIter* words = nullptr;
  if (m_pParagraphs->NewTokenIter(words) == 0 || !words) {
    m_pParagraphs.reset();
    m_fFinished = 1;
    return false;
  }
  m_pWords.reset(words);
  return FetchWord(word);
}

bool RTextSpellCheckInterface::FetchWord(RMBCString& word) {
  std::vector<char16_t> units(kWordBuffer);
  stUnivBuffer buffer{units.data(), kWordBuffer};
  int32_t length = m_pWords->GetToken(buffer);
  if (length < 0) {
    // The word does not fit: a buffer one longer than the word takes it.
    units.resize(static_cast<size_t>(-length) + 1);
    buffer = stUnivBuffer{units.data(), static_cast<int32_t>(units.size())};
    length = m_pWords->GetToken(buffer);
    if (length < 0) length = 0;
  }
  word.Empty();
  for (int32_t i = 0; i < length; ++i) {
    const uint16_t code = SCCharToDisplay(units[static_cast<size_t>(i)]);
    word += code < 256 ? RCharacter(static_cast<uint16_t>(code)) : RCharacter('?');
  }
  return true;
}

void RTextSpellCheckInterface::EndCheck() {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  ConvertEngineStatus(SCSelectionGetSpec(document.GetSelection(), stream, spec));
  scSelection* selection = document.GetSelection();
  if (!m_fActive) {
    document.SelectAllText();
  } else if (!m_fFinished && m_pWords) {
    scSelection word;
    if (m_pWords->GetSelection(word)) {
      scTextLocation mark, point;
      ConvertEngineStatus(SCSelectionGetLocations(&word, mark, point));
      ConvertEngineStatus(SCColumnSetSelection(stream, &mark, &point, selection, 0));
      document.SetSelection(selection);
    }
  } else if (m_fFinished) {
    ConvertEngineStatus(SCColumnSetSelection(stream, &m_SavedMark, &m_SavedPoint, selection, 0));
    document.SetSelection(selection);
  }
  ConvertEngineStatus(SCColumnRecompose(m_View.GetColumn(), nullptr));
  m_View.Invalidate(true);
  m_pWords.reset();
  m_pParagraphs.reset();
}

void RTextSpellCheckInterface::GetCurrent(RMBCString& context, int& offset) {
  context.Empty();
  offset = 0;
  RLock lock(gEngineLock);
  scSelection current;
  if (!m_pWords || m_fFinished || !m_pWords->GetSelection(current)) return;
  GetContextSpan(*m_View.GetTextDocument(), current, context, offset);
}

bool RTextSpellCheckInterface::Replace(const RMBCString&, const RMBCString& replacement) {
  if (!m_pWords || m_fFinished) return false;
  try {
    std::vector<uint16_t> characters;
    for (uint32_t i = 0; i < replacement.GetStringLength(); ++i) characters.push_back(replacement[i]);
    RTextDocument& document = *m_View.GetTextDocument();
    RLock lock(gEngineLock);
    return document.SendAction(new RReplaceTextAction(&document, *m_pWords, characters.data(),
                                                      static_cast<int32_t>(characters.size())));
  } catch (...) {
    return false;
  }
}
