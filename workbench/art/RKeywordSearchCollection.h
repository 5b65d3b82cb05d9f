// Graphics found by words: in name mode the name text is looked for in the item's name;
// in keyword mode any word of the keyword text in the item's name, its category names
// and its seven keywords ("GKWC"). Matching ignores letter case; see WordSearch.h.
#pragma once

#include <map>
#include <string>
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
  // Loads the keywords first.
  void Open() override;
  // Checks the record's keywords against the keyword table as well.
  bool NextItem() override;
  bool Matches() override;

 private:
  void BuildKeywordText();

  RKeywordSearchCriteria m_Criteria;
  std::vector<uint8_t> m_KeywordTable;
  bool m_fKeywordsLoaded = false;
  bool m_fNameMode = false;
  bool m_fEmptyPattern = true;
  std::vector<art::RWordPattern> m_Words;
  uint32_t m_KeywordsEnd = 0;  // the NUL ending the current record's seventh keyword
  std::string m_Text;          // the searched text, reused from record to record
};
