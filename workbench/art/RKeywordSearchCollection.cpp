/*
 * Decides for each graphic of a collection whether it fits the criteria of type, subject and text.
 * SetCriteria turns the text into lower-case word patterns; Open makes lower-case copies of the
 * name and keyword tables, equal in length to the originals, so that the records' offsets fit the
 * copies too. NextItem then moves to a record and Matches tests it, which needs both earlier steps
 * done.
 */
#include "RKeywordSearchCollection.h"

#include "CategoryRule.h"
#include "CollectionReading.h"
#include "RCharacter.h"

using namespace art::detail;

namespace {

constexpr YChunkTag kKeywordTag = MakeChunkTag("GKWC");
constexpr uint32_t kKeywordCount = 7;
// Bytes between a record's keyword offset and its first text.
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

std::string LowerCase(const char* bytes, size_t length) {
  const char* lower = LowerCaseTable();
  std::string text(bytes, length);
  for (char& c : text) c = lower[static_cast<uint8_t>(c)];
  return text;
}

}  // namespace

void RKeywordSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  const auto* keyword = dynamic_cast<const RKeywordSearchCriteria*>(criteria);
  if (!keyword) return;
  m_Criteria = *keyword;
  m_Criteria.keywordText.ToLower();
  m_Criteria.nameText.ToLower();
  m_LowerCategoryNames.clear();
  // These texts were built from the old names, so they go with them.
  m_CategoryTexts.clear();
  if (m_Criteria.categoryNames) {
    for (const auto& [category, name] : *m_Criteria.categoryNames) {
      m_LowerCategoryNames.emplace(category, LowerCase(name.GetBuffer(), name.GetDataLength()));
    }
  }
  // A name text wins over a keyword text when both are set.
  m_fNameMode = !m_Criteria.nameText.IsEmpty();
  const std::string& pattern = m_fNameMode ? m_Criteria.nameText.GetStdString() : m_Criteria.keywordText.GetStdString();
  m_fEmptyPattern = pattern.empty();
  m_Words.clear();
  if (m_fNameMode) {
    // A name stays one pattern, spaces included: "red car" is one entry here, while as keyword
    // text it becomes "red" and "car".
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
    m_SearchableKeywords = LowerCase(reinterpret_cast<const char*>(m_KeywordTable.data()), m_KeywordTable.size());
    for (char& c : m_SearchableKeywords) {
      // As spaces the end bytes part the texts in the search copy; m_KeywordTable keeps them for
      // the walk below.
      if (c == '\0') c = ' ';
    }
    m_fKeywordsLoaded = true;
  }
  RGraphicSearchCollection::Open();
  if (m_LowerNames.size() != m_NameTable.size()) {
    m_LowerNames = LowerCase(reinterpret_cast<const char*>(m_NameTable.data()), m_NameTable.size());
  }
  if (m_KeywordEnds.size() != m_ItemCount) {
    // Filled aside and moved in at the end, so a damaged table that throws leaves m_KeywordEnds as
    // it was and the next Open checks again.
    std::vector<uint32_t> ends(m_ItemCount);
    for (uint32_t index = 0; index < m_ItemCount; ++index) {
      uint64_t at = static_cast<uint64_t>(GetU32(GetRecord(index) + 4)) + kKeywordHeadSize;
      if (at > m_KeywordTable.size()) ThrowDamaged();
      // Offset 100 starts the texts at 104; seven texts of 3 letters, each with its end byte,
      // bring this to 132, and 131, the last end byte, is stored.
      for (uint32_t i = 0; i < kKeywordCount; ++i) at = static_cast<uint64_t>(EndOfText(m_KeywordTable, at)) + 1;
      ends[index] = static_cast<uint32_t>(at - 1);
    }
    m_KeywordEnds = std::move(ends);
  }
}

bool RKeywordSearchCollection::NextItem() {
  if (!RGraphicSearchCollection::NextItem()) return false;
  // The base has already counted this item, so its own index is one less.
  m_KeywordsEnd = m_KeywordEnds[m_CurrentIndex - 1];
  return true;
}

std::string_view RKeywordSearchCollection::LowerName() const {
  return std::string_view(m_LowerNames.data() + m_NameOffset, GetNameLength());
}

std::string_view RKeywordSearchCollection::CategoryText() {
  // Graphics of one category share this text, built at the first of them and kept until
  // SetCriteria.
  auto [text, added] = m_CategoryTexts.try_emplace(m_Category);
  if (added) {
    // A category without a name gives an empty part.
    const auto nameOf = [this](uint16_t category) {
      const auto found = m_LowerCategoryNames.find(category);
      return found == m_LowerCategoryNames.end() ? std::string() : found->second;
    };
    text->second = nameOf(art::Hundreds(m_Category)) + ' ' + nameOf(m_Category);
  }
  return text->second;
}

bool RKeywordSearchCollection::Matches() {
  if (m_Criteria.graphicType != kAnyCriteriaValue && m_Criteria.graphicType != m_GraphicType) return false;
  if (m_Criteria.subject != 0 && m_Criteria.subject != m_Subject) return false;
  if (m_fEmptyPattern) return true;
  const std::string_view name = LowerName();
  if (m_fNameMode) return m_Words.front().FindIn(name);
  const std::string_view categories = CategoryText();
  const uint32_t first = m_KeywordOffset + kKeywordHeadSize;
  // For texts from 104 to 131 this is 28 characters, the last end byte, now a space, included.
  const std::string_view keywords(m_SearchableKeywords.data() + first, m_KeywordsEnd + 1 - first);
  for (const art::RWordPattern& word : m_Words) {
    // One word found in one of the three places is enough.
    if (word.FindIn(name) || word.FindIn(categories) || word.FindIn(keywords)) return true;
  }
  return false;
}
