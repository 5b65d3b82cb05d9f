/*
 * Searches the sample collections through one collection manager and checks result counts, a few
 * exact names and that no alert was recorded. A helper serves the searches whose names are enough:
 * it opens the collections of a type, runs the searcher, copies the names out and closes the type
 * again. The keyword search is written out in the test instead, since its results must still be
 * live when the file behind them is read.
 */
#include <gtest/gtest.h>

#include "CollectionFixture.h"
#include "CollectionSearchers.h"
#include "RCollectionManager.h"

using namespace art_test;

namespace {

class SampleCollectionsTest : public testing::Test {
 protected:
  void SetUp() override { fManager.SetCollectionRoots({SAMPLE_ROOT}); }

  // The names found; they are copied, as they live only as long as the searcher.
  template <class T>
  std::vector<std::string> SearchAll(CollectionType type, const RSearchCriteria* criteria) {
    std::vector<std::string> names;
    {
      // The inner block destroys the searcher before the collections it was given are closed
      // below.
      RCollectionSearcher<T> searcher(fManager.OpenCollectionsOfType(type));
      searcher.SetCriteria(criteria);
      for (const SearchResult& result : *searcher.Search()) names.push_back(result.name);
    }
    fManager.CloseCollectionsOfType(type);
    return names;
  }

  // Declared ahead of the manager, so it is constructed first and destroyed last.
  AlertRecorder fAlerts;
  RCollectionManager fManager;
};

// The item header's item number at a result's data position in the file.
uint32_t ItemNumberAt(const SearchResult& result) {
  RStorage* file = result.collection->GetDataParent();
  // The data position counts from the start of the parent file, so the seek is absolute there. The
  // file's position is left behind the number read.
  file->SeekAbsolute(result.dataPosition);
  uint32_t number = 0;
  *file >> number;
  return number;
}

// Catches shipped collections that do not open, search or point at their item data.
TEST_F(SampleCollectionsTest, EveryKindSearches) {
  const RGraphicCategorySearchCriteria graphics;
  const std::vector<std::string> art = SearchAll<RGraphicCategorySearchCollection>(kArtCollection, &graphics);
  EXPECT_GT(art.size(), 100u);

  RKeywordSearchCriteria keywords;
  keywords.keywordText = "gatto";
  // Kept in scope to the end of the test: `cats` refers to an array reached through this searcher.
  RCollectionSearcher<RKeywordSearchCollection> keywordSearcher(fManager.OpenCollectionsOfType(kArtCollection));
  keywordSearcher.SetCriteria(&keywords);
  const RArray<SearchResult>& cats = *keywordSearcher.Search();
  // An assertion, as an empty result must end the test before cats[0] is read.
  ASSERT_GT(cats.Count(), 0);
  EXPECT_STREQ(cats[0].name, "Gatto nero");
  EXPECT_EQ(ItemNumberAt(cats[0]), cats[0].itemId);

  RBackdropSearchCriteria backdrops;
  backdrops.backdropKind = 2;
  EXPECT_GT(SearchAll<RBackdropSearchCollection>(kBackdropCollection, &backdrops).size(), 10u);
  const RBorderSearchCriteria borders;
  EXPECT_GT(SearchAll<RBorderSearchCollection>(kBorderCollection, &borders).size(), 10u);
  const RLineSearchCriteria lines;
  EXPECT_GT(SearchAll<RLineSearchCollection>(kLineCollection, &lines).size(), 10u);
  const RFrameCategorySearchCriteria frames;
  EXPECT_GT(SearchAll<RFrameSearchCollection>(kPhotoFrameCollection, &frames).size(), 10u);
  EXPECT_GT(SearchAll<REdgeMaskSearchCollection>(kEdgeMaskCollection, nullptr).size(), 5u);
  EXPECT_GT(SearchAll<RFullMaskSearchCollection>(kFullMaskCollection, nullptr).size(), 5u);
  EXPECT_GT(SearchAll<RSearchGraphicCollectionCategories>(kArtCollection, nullptr).size(), 10u);

  RReadymadeSearchCriteria readymades;
  readymades.projectType = 1;
  EXPECT_GT(SearchAll<RReadymadeSearchCollection>(kReadymadeCollection, &readymades).size(), 5u);
  RReadymadeKitSearchCriteria kit;
  kit.kitId = 7;
  // Whole vectors are compared, so a changed order or an additional name fails as well.
  EXPECT_EQ(SearchAll<RReadymadeKitSearchCollection>(kReadymadeCollection, &kit),
            (std::vector<std::string>{"Biglietto da visita", "Busta coordinata", "Carta intestata"}));
  EXPECT_EQ(fAlerts.Shown().size(), 0u);
}

}  // namespace
