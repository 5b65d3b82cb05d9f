#include <gtest/gtest.h>

#include <random>

#include "CollectionFixture.h"
#include "RKeywordSearchCollection.h"
#include "WordSearch.h"

using namespace art_test;

namespace {

// Texts in the sources are UTF-8; the collections hold Windows-1252.
std::string Ansi(const char* utf8) { return RMBCString::FromUtf8(utf8).GetStdString(); }

// Catches the keyword rule: words that must start a word of the text and may go on by
// one letter at most, case folded for accented letters too, category names and keywords
// searched in keyword mode, the name alone in name mode, and the type and subject filters.
TEST(RKeywordSearchCollectionTest, KeywordRule) {
  struct Case {
    const char* keywords;
    const char* name;
    const char* itemName;
    std::vector<const char*> itemKeywords;
    bool matches;
    uint16_t category = 0;
    uint16_t subject = 0;
    uint16_t criteriaSubject = 0;
  } cases[] = {
      {"cat dog", "", "Ciotola", {"pappa", "dogs"}, true},
      {"cat dog", "", "Ciotola", {"doggy"}, false},
      {"cat dog", "", "Ciotola", {"hotdog"}, false},
      {"cat dog", "", "Cat", {}, true},
      {"  dog  ", "", "Cuccia", {"dog"}, true},
      {"città", "", "Piazza", {"CITTÀ"}, true},
      {"CITT", "", "Piazza", {"città"}, true},
      {"cit", "", "Piazza", {"città"}, false},
      {"tà", "", "Piazza", {"città"}, false},
      {"perché", "", "Domanda", {"perchè"}, false},
      {"caffè", "", "Tazza", {"caffèlatte"}, false},
      {"gatti", "", "Micio", {}, true, 101},
      {"animali", "", "Micio", {}, true, 101},
      {"fiori", "", "Micio", {}, false, 101},
      {"", "gatto ner", "Gatto Nero", {}, true},
      {"", "cane", "Gatto", {"cane"}, false},
      {"", "nero", "Gatto Nero", {}, true},
      {"   ", "", "Gatto", {"gatto"}, false},
      {"", "", "Gatto", {}, true},
      {"", "", "Gatto", {}, false, 0, 4, 3},
      {"gatto", "", "Gatto", {}, true, 0, 4, 4},
  };
  const RCategoryNameMap names = {{100, "Animali"}, {101, "Gatti"}, {200, "Fiori"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keywords) + " / " + c.name + " : " + c.itemName);
    Item item = NamedItem(Ansi(c.itemName), 1, c.category);
    item.subject = c.subject;
    for (const char* keyword : c.itemKeywords) item.keywords.push_back(Ansi(keyword));
    CollectionFolder folder;
    RKeywordSearchCollection reader(folder.Add(MakeCollection(EKind::kArt, {item})));
    RKeywordSearchCriteria criteria;
    criteria.keywordText = RMBCString::FromUtf8(c.keywords);
    criteria.nameText = RMBCString::FromUtf8(c.name);
    criteria.categoryNames = &names;
    criteria.subject = c.criteriaSubject;
    reader.SetCriteria(&criteria);
    reader.Open();
    ASSERT_TRUE(reader.NextItem());
    EXPECT_EQ(reader.Matches(), c.matches);
  }
}

// The rule stated plainly: every start of a word where the pattern lies, with at most
// one byte of the word after it.
bool ReferenceFind(const std::string& word, const std::string& text) {
  for (size_t start = 0; start + word.size() <= text.size(); ++start) {
    if (text.compare(start, word.size(), word) != 0) continue;
    if (start > 0 && text[start - 1] != ' ') continue;
    size_t extra = 0;
    for (size_t at = start + word.size(); at < text.size() && text[at] != ' '; ++at) ++extra;
    if (extra <= 1) return true;
  }
  return false;
}

// Catches a skip that jumps over a hit, or a rejected hit that ends the search early.
TEST(RKeywordSearchCollectionTest, WordSearchAgreesWithTheRule) {
  std::mt19937 random(27);
  const char alphabet[] = "ab ";
  for (int round = 0; round < 20000; ++round) {
    std::string word, text;
    for (int i = 1 + static_cast<int>(random() % 4); i > 0; --i) word += alphabet[random() % 2];
    for (int i = static_cast<int>(random() % 24); i > 0; --i) text += alphabet[random() % 3];
    ASSERT_EQ(art::RWordPattern(word).FindIn(text), ReferenceFind(word, text))
        << "'" << word << "' in '" << text << "'";
  }
}

}  // namespace
