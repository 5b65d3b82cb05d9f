/*
 * Walks a working copy of the headline text to find, replace and spell-check. Start takes the copy
 * and resets the position, so it has to come before the first search. A successful find leaves
 * m_Start at the match and m_End where the next search begins; Splice then builds the changed text
 * at m_Start, the document takes it, and Replaced brings the copy into line.
 */
#include "RHLFindReplaceInterface.h"

#include <cctype>

#include "RComponentView.h"
#include "RHeadlineDocument.h"
#include "RHeadlineView.h"

namespace {

constexpr uint32_t kContextLength = 128;
constexpr uint32_t kContextBefore = 64;

// isspace is undefined for negative values, which a plain char above 127 can give, hence the cast.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool SameCharacter(char a, char b, bool matchCase) {
  if (matchCase) return a == b;
  return RMBCString(&a, 1).CompareNoCase(RMBCString(&b, 1)) == 0;
}

}  // namespace

RHLTextWalk::RHLTextWalk(RHeadlineView& view) : m_pDocument(view.GetHeadlineDocument()) {}

void RHLTextWalk::Start() {
  m_Text = m_pDocument->GetPersistantObject().GetText();
  m_Start = m_End = 0;
}

void RHLTextWalk::GetCurrent(RMBCString& context, int& offset) const {
  // The offset counts from the start of the whole text, not of the context: with m_Start 100 the
  // context begins at 36 and the offset is 100.
  offset = static_cast<int>(m_Start);
  const uint32_t from = m_Start > kContextBefore ? m_Start - kContextBefore : 0;
  context = m_Text.Mid(from, kContextLength);
}

bool RHLTextWalk::Splice(const RMBCString& found, const RMBCString& replacement, RMBCString& result) const {
  if (m_Start > m_Text.GetStringLength() || m_Text.Mid(m_Start, found.GetStringLength()) != found) return false;
  result = m_Text.Left(m_Start) + replacement + m_Text.Mid(m_Start + found.GetStringLength());
  return true;
}

void RHLTextWalk::Replaced(const RMBCString& text, const RMBCString& replacement) {
  m_Text = text;
  // The next search starts behind the inserted text, so replacing "a" with "aa" does not match its
  // own output.
  m_End = m_Start + replacement.GetStringLength();
}

void RHLTextWalk::InvalidateActiveViewCache() {
  if (auto* view = dynamic_cast<RComponentView*>(m_pDocument->GetActiveView())) view->InvalidateRenderCache();
}

bool RHLFindReplaceInterface::FindNext(uint32_t options, const RMBCString& pattern) {
  const std::string& text = m_Walk.m_Text.GetStdString();
  const std::string& wanted = pattern.GetStdString();
  if (wanted.empty()) return false;
  const bool matchCase = (options & kMatchCase) != 0;
  // Comparing the sum avoids the unsigned wraparound that a subtraction would give for a pattern
  // longer than the text.
  for (size_t at = m_Walk.m_End; at + wanted.size() <= text.size(); ++at) {
    m_Walk.m_Start = static_cast<uint32_t>(at);
    size_t matched = 0;
    while (matched < wanted.size() && SameCharacter(text[at + matched], wanted[matched], matchCase)) ++matched;
    if (matched < wanted.size()) continue;
    const size_t after = at + wanted.size();
    // With whole words, "cat" is refused in "cats" but accepted at the end of the text.
    if ((options & kWholeWord) != 0 && after < text.size() && !IsSpace(text[after])) continue;
    m_Walk.m_End = static_cast<uint32_t>(after);
    return true;
  }
  return false;
}

bool RHLFindReplaceInterface::Replace(const RMBCString& found, const RMBCString& replacement) {
  RMBCString text;
  if (!m_Walk.Splice(found, replacement, text)) return false;
  m_Walk.m_pDocument->GetPersistantObject().SetText(text, true);
  if (RView* view = m_Walk.m_pDocument->GetActiveView()) view->Invalidate(true);
  m_Walk.Replaced(text, replacement);
  m_Walk.InvalidateActiveViewCache();
  return true;
}

bool RHLSpellCheckInterface::FindNext(RMBCString& word) {
  const std::string& text = m_Walk.m_Text.GetStdString();
  word.Empty();
  size_t at = m_Walk.m_End;
  while (at < text.size() && IsSpace(text[at])) ++at;
  m_Walk.m_Start = static_cast<uint32_t>(at);
  if (at >= text.size()) return false;
  size_t end = at;
  while (end < text.size() && !IsSpace(text[end])) ++end;
  word = RMBCString(text.substr(at, end - at));
  // Steps over one separator: in "ab cd" the first word ends at 2 and m_End becomes 3.
  if (end < text.size()) ++end;
  m_Walk.m_End = static_cast<uint32_t>(end);
  return true;
}

bool RHLSpellCheckInterface::Replace(const RMBCString& misspelled, const RMBCString& replacement) {
  RMBCString text;
  if (!m_Walk.Splice(misspelled, replacement, text)) return false;
  m_Walk.m_pDocument->SetHeadlineText(text);
  m_Walk.Replaced(text, replacement);
  m_Walk.InvalidateActiveViewCache();
  return true;
}
