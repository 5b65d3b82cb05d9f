// The rules the backdrop, border and line browsers share: finding a remembered item
// among the results and the last art category a confirmed choice leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrowserRules.h"
#include "CollectionFixture.h"
#include "CollectionSearchers.h"
#include "FrameworkErrors.h"
#include "MaskItemId.h"
#include "collection_writer.h"
#include "zyl_testing/temporary_folder.h"
#include "RArtCategoryOwner.h"
#include "mfc/CWinApp.h"

using namespace art_test;

namespace {

// Checks the browsers' shared rules without opening a dialog: the search for an item number, the
// category the application keeps, and the reading of a mask's id from its file. The last two work
// on results of real searches over written collections. Damage is then made by changing a copied
// result, either its data position or its collection, so the file itself stays whole. The category
// test needs an object of this class alive, as that is where the category is kept.
class RTestArtApplication : public CWinApp, public RArtCategoryOwner {};

TEST(BrowserRules, FindSearchResultByIdGivesTheFirstMatchOrTheCount) {
  RArray<SearchResult> results(4);
  // 7 comes twice, to show that the first match wins.
  for (uint32_t id : {7u, 9u, 7u}) results.InsertAtEnd(SearchResult{nullptr, 0, "", id});
  EXPECT_EQ(FindSearchResultById(&results, 7), 0);
  EXPECT_EQ(FindSearchResultById(&results, 9), 1);
  // Not found is the count, here 3, which is no valid index; for an empty or null list it is 0. A
  // caller must compare with the count before using the answer.
  EXPECT_EQ(FindSearchResultById(&results, 8), 3);
  RArray<SearchResult> none(4);
  EXPECT_EQ(FindSearchResultById(&none, 7), 0);
  EXPECT_EQ(FindSearchResultById(nullptr, 7), 0);
}

// Catches the chosen item's category rounded to hundreds (the tree's rounding) instead
// of thousands, a zero written over the kept category, and a damaged item taken.
TEST(BrowserRules, TheLastArtCategoryFollowsTheTreeElseTheChosenItem) {
  RTestArtApplication application;
  // The last argument is the category. In thousands 1234 gives 1000, while 999 and 0 give 0, which
  // must not replace the kept value; hundreds would give 1200 and 900.
  Item thousands = NamedItem("Migliaia", 1, 1234);
  Item small = NamedItem("Piccola", 2, 999);
  Item blank = NamedItem("Vuota", 3, 0);
  blank.graphicKind = 0;
  CollectionFolder folder;
  folder.Add(MakeCollection(EKind::kArt, {thousands, small, blank}));
  const RGraphicCategorySearchCriteria all;
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
  searcher.SetCriteria(&all);
  const RArray<SearchResult>& results = *searcher.Search();
  // Looks results up by name, so the order of the search does not matter, and gives a copy that
  // can be altered.
  auto named = [&](const std::string& name) {
    for (int32_t i = 0; i < results.Count(); ++i)
      if (name == results[i].name) return results[i];
    ADD_FAILURE() << name;
    return SearchResult{};
  };
  SearchResult damaged = named("Migliaia");
  // Only four bytes are left from here to the end, too few for the item's data.
  damaged.dataPosition = static_cast<uint32_t>(damaged.collection->GetDataParent()->GetSize() - 4);

  // A tree value of 0 means that the tree names no category, and the chosen item decides.
  struct Case {
    const char* what;
    int32_t tree;
    SearchResult chosen;
    int32_t expected;
  } const cases[] = {
      {"a tree category", 200, named("Migliaia"), 200},
      {"the item's, in thousands", 0, named("Migliaia"), 1000},
      {"an item below a thousand", 0, named("Piccola"), 5},
      {"an item of kind and category 0", 0, named("Vuota"), 5},
      {"an item past the file", 0, damaged, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case; no rounding to hundreds or thousands gives 5, so finding it again
    // means nothing was written.
    application.SetLastArtCategory(5);
    art::UpdateLastArtCategory(c.tree, c.chosen);
    EXPECT_EQ(application.GetLastArtCategory(), c.expected);
    EXPECT_EQ(art::GetLastArtCategory(), c.expected);
  }
}

}  // namespace

// Catches a mask id read at a position the file does not hold (a damaged item) or from
// a file without its collection header, instead of the damaged-file error.
TEST(MaskItemId, IsReadFromTheItemsDataOrTheFileIsDamaged) {
  zyl::testing::TemporaryFolder folder;
  const std::string path = folder.Path() + "/bordi.col";
  ASSERT_TRUE(collection_tool::WriteCollectionFile(
      MakeCollection(collection_tool::EKind::kEdgeMask, {NamedItem("Bordo", 6001003), NamedItem("Nuvola", 6001004)}),
      path));
  RChunkStorage storage(RMBCString(path.c_str()), RChunkStorage::kOpenRead);
  const uint32_t size = static_cast<uint32_t>(storage.GetDataParent()->GetSize());
  RArray<RChunkStorage*> collections;
  collections.InsertAtEnd(&storage);
  RCollectionSearcher<REdgeMaskSearchCollection> searcher(collections);
  RArray<SearchResult>* results = searcher.Search();
  ASSERT_EQ(results->Count(), 2);
  // On a whole file the id read from the item's data must agree with the one the search found.
  for (const SearchResult& result : *results) EXPECT_EQ(ReadMaskItemId(result), result.itemId) << result.name;

  struct Case {
    const char* name;
    uint32_t position;
  };
  // The first position leaves three bytes, too few for the id. The second is so high that adding
  // 16 to it in 32 bits wraps to 0, so a check on such a sum would miss it.
  for (const Case& c : {Case{"three bytes before the end", size - 3}, Case{"past the end", 0xFFFFFFF0u}}) {
    SearchResult damaged = (*results)[0];
    damaged.dataPosition = c.position;
    try {
      // Must throw; coming back at all is the failure, and the code caught is compared as well.
      ReadMaskItemId(damaged);
      ADD_FAILURE() << c.name << ": read";
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile) << c.name;
    }
  }
  // The data position stays good here; only the storage is exchanged for a new one that has no
  // collection header.
  SearchResult withoutHeader = (*results)[0];
  RChunkStorage other(MakeChunkTag("ZCLP"));
  withoutHeader.collection = &other;
  try {
    ReadMaskItemId(withoutHeader);
    ADD_FAILURE() << "read without a header";
  } catch (YException code) {
    EXPECT_EQ(code, kErrDamagedFile);
  }
}
