#include <gtest/gtest.h>

#include "CollectionFixture.h"
#include "CollectionSearchers.h"

using namespace art_test;

namespace {

Item Readymade(const std::string& name, uint32_t id, uint16_t type, uint16_t theme = 1) {
  Item item = NamedItem(name, id);
  item.projectType = type, item.theme = theme, item.secondFilter = 0;
  return item;
}

std::vector<std::string> Names(const RArray<SearchResult>& results) {
  std::vector<std::string> names;
  for (const SearchResult& result : results) names.push_back(result.name);
  return names;
}

class ReadymadeSearchesTest : public testing::Test {
 protected:
  void SetUp() override {
    Collection first = MakeCollection(EKind::kReadymade, {Readymade("Biglietto", 1, 2), Readymade("Zeta", 2, 5, 3)}, 1);
    first.kits = {{7, 1, "Busta"}, {7, 2, "Biglietto"}, {8, 2, "Calendario"}};
    fFolder.Add(first);
    fFolder.Add(MakeCollection(EKind::kReadymade, {Readymade("BIGLIETTO", 3, 9), Readymade("Agenda", 4, 2, 4)}, 2));
    // The caller's copy of the manager's array, which both searchers keep.
    fCollections = fFolder.Storages();
  }

  CollectionFolder fFolder;
  RArray<RChunkStorage*> fCollections{64};
};

// Catches a type list that does not replace the single type, wildcards that filter, or
// equal names of two collections that do not follow each other in name order.
TEST_F(ReadymadeSearchesTest, ReadymadeList) {
  RArray<EProjType> types;
  types.InsertAtEnd(EProjType(2)), types.InsertAtEnd(EProjType(9));
  struct Case {
    const char* what;
    RReadymadeSearchCriteria criteria;
    std::vector<std::string> names;
  } cases[] = {
      {"listed types, any theme", {}, {"Agenda", "Biglietto", "BIGLIETTO"}},
      {"the single type", {}, {"Agenda", "Biglietto"}},
      {"a theme", {}, {"Agenda"}},
  };
  cases[0].criteria.projectTypes = &types;
  cases[1].criteria.projectType = 2;
  cases[2].criteria.projectType = 2, cases[2].criteria.theme = 4, cases[2].criteria.secondFilter = 0;
  RCollectionSearcher<RReadymadeSearchCollection> readymades(fCollections);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    readymades.SetCriteria(&c.criteria);
    EXPECT_EQ(Names(*readymades.Search()), c.names);
  }
}

// Catches kit results that carry the kit's id instead of the member's, or members of
// another kit.
TEST_F(ReadymadeSearchesTest, KitMembers) {
  RCollectionSearcher<RReadymadeKitSearchCollection> kits(&fCollections);
  RReadymadeKitSearchCriteria criteria;
  criteria.kitId = 7;
  kits.SetCriteria(&criteria);
  const RArray<SearchResult>& members = *kits.Search();
  EXPECT_EQ(Names(members), (std::vector<std::string>{"Biglietto", "Busta"}));
  ASSERT_EQ(members.Count(), 2);
  EXPECT_EQ(members[0].itemId, 2u);
  EXPECT_EQ(members[1].itemId, 1u);
  criteria.kitId = 99;
  kits.SetCriteria(&criteria);
  EXPECT_EQ(kits.Search()->Count(), 0);
}

}  // namespace
