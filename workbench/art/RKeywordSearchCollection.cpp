#include "RKeywordSearchCollection.h"

#include "CategoryRule.h"
#include "CollectionReading.h"
#include "RCharacter.h"

using namespace art::detail;

namespace {

constexpr YChunkTag kKeywordTag = MakeChunkTag("GKWC");
constexpr uint32_t kKeywordCount = 7;
constexpr uint32_t kKeywordHeadSize = 4;

// The lower case of every Windows-1252 byte, as RMBCString::ToLower maps it.
const char* LowerCaseTable() {
  static const auto table = [] {
    std::string lower(256, '\0');
    for (int c = 0; c < 256; ++c) lower[c] = static_cast<char>(RCharacter(static_cast<char>(c)).ToLower().GetByte());
    return lower;
  }();
  return table.data();
}

void AppendLowerCase(std::string& text, const char* bytes, size_t length) {
  const char* lower = LowerCaseTable();
  const size_t at = text.size();
  text.append(bytes, length);
  for (size_t i = at; i < text.size(); ++i) text[i] = lower[static_cast<uint8_t>(text[i])];
}

void AppendCategoryName(std::string& text, const RCategoryNameMap* names, uint16_t category) {
  if (names) {
    const auto found = names->find(category);
    if (found != names->end()) AppendLowerCase(text, found->second.GetBuffer(), found->second.GetDataLength());
  }
  text += ' ';
}

}  // namespace

void RKeywordSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  const auto* keyword = dynamic_cast<const RKeywordSearchCriteria*>(criteria);
  if (!keyword) return;
  m_Criteria = *keyword;
  m_Criteria.keywordText.ToLower();
  m_Criteria.nameText.ToLower();
  m_fNameMode = !m_Criteria.nameText.IsEmpty();
  const std::string& pattern = m_fNameMode ? m_Criteria.nameText.GetStdString() : m_Criteria.keywordText.GetStdString();
  m_fEmptyPattern = pattern.empty();
  m_Words.clear();
  if (m_fNameMode) {
    m_Words.emplace_back(pattern);
    return;
  }
  size_t at = 0;
  while (at < pattern.size()) {
    while (at < pattern.size() && art::IsWhiteSpace(pattern[at])) ++at;
    size_t end = at;
    while (end < pattern.size() && !art::IsWhiteSpace(pattern[end])) ++end;
    if (end > at) m_Words.emplace_back(std::string_view(pattern).substr(at, end - at));
    at = end;
  }
}

void RKeywordSearchCollection::Open() {
  if (!m_fKeywordsLoaded) {
    m_KeywordTable = LoadContentChunk(*m_pCollectionStorage, kKeywordTag);
    m_fKeywordsLoaded = true;
  }
  RGraphicSearchCollection::Open();
}

bool RKeywordSearchCollection::NextItem() {
  if (!RGraphicSearchCollection::NextItem()) return false;
  uint64_t at = static_cast<uint64_t>(m_KeywordOffset) + kKeywordHeadSize;
  if (at > m_KeywordTable.size()) ThrowDamaged();
  for (uint32_t i = 0; i < kKeywordCount; ++i) at = static_cast<uint64_t>(EndOfText(m_KeywordTable, at)) + 1;
  m_KeywordsEnd = static_cast<uint32_t>(at - 1);
  return true;
}

void RKeywordSearchCollection::BuildKeywordText() {
  m_Text.clear();
  const char* name = GetName();
  AppendLowerCase(m_Text, name, std::char_traits<char>::length(name));
  m_Text += ' ';
  AppendCategoryName(m_Text, m_Criteria.categoryNames, art::Hundreds(m_Category));
  AppendCategoryName(m_Text, m_Criteria.categoryNames, m_Category);
  // The seven keywords lie back to back, each ended by a NUL that becomes the blank.
  const uint32_t first = m_KeywordOffset + kKeywordHeadSize;
  const size_t at = m_Text.size();
  AppendLowerCase(m_Text, reinterpret_cast<const char*>(m_KeywordTable.data()) + first, m_KeywordsEnd + 1 - first);
  for (size_t i = at; i < m_Text.size(); ++i) {
    if (m_Text[i] == '\0') m_Text[i] = ' ';
  }
}

bool RKeywordSearchCollection::Matches() {
  if (m_Criteria.graphicType != kAnyCriteriaValue && m_Criteria.graphicType != m_GraphicType) return false;
  if (m_Criteria.subject != 0 && m_Criteria.subject != m_Subject) return false;
  if (m_fEmptyPattern) return true;
  if (m_fNameMode) {
    m_Text.clear();
    const char* name = GetName();
    AppendLowerCase(m_Text, name, std::char_traits<char>::length(name));
    return m_Words.front().FindIn(m_Text);
  }
  BuildKeywordText();
  for (const art::RWordPattern& word : m_Words) {
    if (word.FindIn(m_Text)) return true;
  }
  return false;
}
