// Graphics found by words: in name mode the name text is looked for in the item's name;
// in keyword mode any word of the keyword text in the item's name, its category names
// and its seven keywords ("GKWC"). Matching ignores letter case; see WordSearch.h.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "RGraphicSearchCollection.h"
#include "RMBCString.h"
#include "WordSearch.h"

// Category names by category number, for the keyword text.
typedef std::map<uint16_t, RMBCString> RCategoryNameMap;

class RKeywordSearchCriteria : public RSearchCriteria {
 public:
  RMBCString keywordText;
  uint32_t reserved = 0;
  const RCategoryNameMap* categoryNames = nullptr;  // the caller's; may be null
  uint16_t graphicType = kAnyCriteriaValue;
  uint32_t reserved2 = 0;
  uint16_t subject = 0;  // 0: any
  RMBCString nameText;   // when not empty, the search is by name
};

class RKeywordSearchCollection : public RGraphicSearchCollection {
 public:
  explicit RKeywordSearchCollection(RChunkStorage* storage) : RGraphicSearchCollection(storage) {}
  // Copies the criteria and prepares the words; a keyword text of white space only
  // has no word and matches nothing.
  void SetCriteria(const RSearchCriteria* criteria) override;
  // Loads the keywords first, and checks every record's keywords against them once.
  void Open() override;
  // Takes the record's keywords as checked by Open.
  bool NextItem() override;
  bool Matches() override;

 private:
  std::string_view LowerName() const;
  // The record category's group name and own name, a blank between them.
  std::string_view CategoryText();

  RKeywordSearchCriteria m_Criteria;
  std::vector<uint8_t> m_KeywordTable;
  bool m_fKeywordsLoaded = false;
  bool m_fNameMode = false;
  bool m_fEmptyPattern = true;
  std::vector<art::RWordPattern> m_Words;
  uint32_t m_KeywordsEnd = 0;           // the NUL ending the current record's seventh keyword
  std::vector<uint32_t> m_KeywordEnds;  // the same for every record of the table
  // The searched text is the name, the two category names and the seven keywords, one
  // blank between each, in lower case. Its parts are kept ready in lower case, the
  // keywords with their NULs as blanks, and searched one by one: a word holds no blank,
  // so no hit can cross from one part into the next.
  std::string m_LowerNames;
  std::string m_SearchableKeywords;
  std::unordered_map<uint16_t, std::string> m_LowerCategoryNames;
  std::unordered_map<uint16_t, std::string> m_CategoryTexts;
};
