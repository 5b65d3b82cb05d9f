#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "CollectionFixture.h"
#include "CollectionSearchers.h"
#include "RCollectionSearcher.h"
#include "RResourceManager.h"
#include "win/window.h"

using namespace art_test;

namespace {

std::vector<std::string> Names(const RArray<SearchResult>& results) {
  std::vector<std::string> names;
  for (const SearchResult& result : results) names.push_back(result.name);
  return names;
}

Collection Dated(std::vector<Item> items, const char* date, uint32_t id) {
  Collection collection = MakeCollection(EKind::kArt, std::move(items), id);
  collection.date = date;
  return collection;
}

RGraphicCategorySearchCriteria Everything() { return RGraphicCategorySearchCriteria(); }

std::string DamagedMessage() { return RResourceManager::GetResourceManager().GetResourceString(6511).GetStdString(); }

// Catches a walk that does not merge the files by name, or that ignores the date order
// (newest collection first) when asked for it.
TEST(RCollectionSearcherTest, MergeOrder) {
  struct Case {
    const char* what;
    bool byDate;
    const char* firstDate;
    const char* secondDate;
    std::vector<std::string> names;
  } cases[] = {
      {"by name", false, "01012000", "01012001", {"Alba", "Borgo", "Cielo", "Duna"}},
      {"second newer", true, "01012000", "01012001", {"Borgo", "Duna", "Alba", "Cielo"}},
      {"first newer", true, "12312001", "01012001", {"Alba", "Cielo", "Borgo", "Duna"}},
      {"same date: by name", true, "01012001", "01012001", {"Alba", "Borgo", "Cielo", "Duna"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectionFolder folder;
    folder.Add(Dated({NamedItem("Cielo"), NamedItem("Alba")}, c.firstDate, 1));
    folder.Add(Dated({NamedItem("Duna"), NamedItem("Borgo")}, c.secondDate, 2));
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
    const RGraphicCategorySearchCriteria criteria = Everything();
    searcher.SetCriteria(&criteria);
    searcher.SetSortOrder(c.byDate);
    EXPECT_EQ(Names(*searcher.Search()), c.names);
  }
}

// Catches records passed in place that upset the merge: the files' matches still come
// out in name order, with the misses between them left out.
TEST(RCollectionSearcherTest, PassedMissesKeepTheMergeOrder) {
  CollectionFolder folder;
  folder.Add(MakeCollection(EKind::kBackdrop, {NamedItem("Alba", 1, 101), NamedItem("Bosco", 2, 200),
                                               NamedItem("Cielo", 3, 101)}, 1));
  folder.Add(MakeCollection(EKind::kBackdrop, {NamedItem("Ape", 4, 200), NamedItem("Borgo", 5, 102),
                                               NamedItem("Duna", 6, 150), NamedItem("Zeta", 7, 300)}, 2));
  RCollectionSearcher<RBackdropSearchCollection> searcher(folder.Storages());
  RBackdropSearchCriteria criteria;
  criteria.categoryGroup = 100, criteria.category = 100;
  searcher.SetCriteria(&criteria);
  EXPECT_EQ(Names(*searcher.Search()), (std::vector<std::string>{"Alba", "Borgo", "Cielo", "Duna"}));
}

// Catches names equal but for case and accents that are reordered across collections:
// the collection earlier in the array comes first, also when the later one reached the
// name first.
TEST(RCollectionSearcherTest, EqualNamesKeepTheArrayOrder) {
  CollectionFolder folder;
  RChunkStorage* first = folder.Add(MakeCollection(EKind::kArt, {NamedItem("Perch\xE9"), NamedItem("Zeta")}, 1));
  RChunkStorage* second = folder.Add(MakeCollection(EKind::kArt, {NamedItem("PERCHE"), NamedItem("Alfa")}, 2));
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
  const RArray<SearchResult>& results = *searcher.Search();
  EXPECT_EQ(Names(results), (std::vector<std::string>{"Alfa", "Perch\xE9", "PERCHE", "Zeta"}));
  ASSERT_EQ(results.Count(), 4);
  EXPECT_EQ(results[1].collection, first);
  EXPECT_EQ(results[2].collection, second);
}

// Catches a search that reads files when there are none or when told to skip, and
// results that take room for 144,000 records at the first match.
TEST(RCollectionSearcherTest, EmptyAndSkippedSearches) {
  RArray<RChunkStorage*> none;
  RCollectionSearcher<RGraphicCategorySearchCollection> empty(none);
  EXPECT_EQ(empty.Search()->Count(), 0);

  CollectionFolder folder;
  folder.Add(MakeCollection(EKind::kArt, {NamedItem("Gatto", 4)}));
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
  EXPECT_EQ(searcher.Search(true)->Count(), 0);
  RArray<SearchResult>* results = searcher.Search();
  ASSERT_EQ(results->Count(), 1);
  EXPECT_EQ(results->GetData()[0].itemId, 4u);
  EXPECT_LT(results->Capacity(), 1000);
  EXPECT_EQ(searcher.GetTotalItemCount(), 1u);
}

// Catches results lost, doubled or reordered while the array makes room for more, and
// room taken by the step instead of by doubling.
TEST(RCollectionSearcherTest, ManyResultsKeepTheirOrder) {
  std::vector<Item> items;
  for (int record = 1; record <= 300; ++record) {
    char name[16];
    std::snprintf(name, sizeof name, "Voce %03d", record);
    items.push_back(NamedItem(name, static_cast<uint32_t>(record)));
  }
  CollectionFolder folder;
  folder.Add(MakeCollection(EKind::kArt, items));
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
  const RArray<SearchResult>& results = *searcher.Search();
  ASSERT_EQ(results.Count(), 300);
  for (int32_t i = 0; i < results.Count(); ++i) EXPECT_EQ(results[i].itemId, static_cast<uint32_t>(i + 1)) << i;
  EXPECT_EQ(results.Capacity(), 512);
}

// Catches a damaged file that stops the other files from being searched, or that is
// reported more than once; and damage found during the walk that loses the results.
TEST(RCollectionSearcherTest, DamagedFilesAreLeftOut) {
  AlertRecorder alerts;
  CollectionFolder folder;
  folder.Add(MakeCollection(EKind::kArt, {NamedItem("Alba"), NamedItem("Cielo")}, 1));
  Collection noIndex = MakeCollection(EKind::kArt, {NamedItem("Borgo")}, 2);
  noIndex.omittedChunks = {"INDX"};
  folder.Add(noIndex);
  folder.Add(MakeCollection(EKind::kArt, {NamedItem("Duna")}, 3));
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
  EXPECT_EQ(Names(*searcher.Search()), (std::vector<std::string>{"Alba", "Cielo", "Duna"}));
  ASSERT_EQ(alerts.Shown().size(), 1u);
  EXPECT_EQ(alerts.Shown()[0], DamagedMessage());
  EXPECT_FALSE(DamagedMessage().empty());
  EXPECT_EQ(searcher.GetTotalItemCount(), 3u);
  EXPECT_EQ(alerts.Shown().size(), 2u);

  CollectionFolder walking;
  Collection badName = MakeCollection(EKind::kArt, {NamedItem("Alba"), NamedItem("Borgo"), NamedItem("Cielo")});
  badName.items[1].nameOffset = 1000;
  walking.Add(badName);
  RCollectionSearcher<RGraphicCategorySearchCollection> walker(walking.Storages());
  EXPECT_EQ(Names(*walker.Search()), std::vector<std::string>{"Alba"});
  EXPECT_EQ(alerts.Shown().size(), 3u);
}

struct Progress {
  std::vector<std::pair<WPARAM, LPARAM>> messages;
  const RArray<SearchResult>* results = nullptr;
  std::vector<WPARAM> shown;  // the results there at each message
  std::function<void()> stopAtFirstMatch;
};
Progress* gProgress = nullptr;

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSearchProgressMessage && gProgress) {
    gProgress->messages.emplace_back(wParam, lParam);
    if (gProgress->results) gProgress->shown.push_back(static_cast<WPARAM>(gProgress->results->Count()));
    if (gProgress->stopAtFirstMatch && wParam == 1) gProgress->stopAtFirstMatch();
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND ProgressWindow() {
  static const char* name = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProgressProc;
    wc.lpszClassName = "ZylArtProgress";
    RegisterClassA(&wc);
    return "ZylArtProgress";
  }();
  return CreateWindowExA(0, name, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

template <class T, class Criteria>
void CheckProgressMessages(EKind kind) {
  struct Case {
    std::set<int> matching;  // record numbers, from 1
    size_t messages;
    bool stop;
  } cases[] = {
      {{10, 60, 77}, 5, false},
      {{50, 100, 7}, 3, false},
      {{}, 2, false},
      {{10, 60, 77}, 1, true},
      {{49, 51, 120}, 5, false},
  };
  HWND window = ProgressWindow();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages);
    std::vector<Item> items;
    for (int record = 1; record <= 120; ++record) {
      char name[16];
      std::snprintf(name, sizeof name, "Voce %03d", record);
      items.push_back(NamedItem(name, static_cast<uint32_t>(record), c.matching.count(record) ? 101 : 200));
    }
    CollectionFolder folder;
    folder.Add(MakeCollection(kind, items));
    RCollectionSearcher<T> searcher(folder.Storages());
    Criteria criteria;
    criteria.categoryGroup = 100, criteria.category = 101;
    searcher.SetCriteria(&criteria);
    Progress progress;
    if (c.stop) progress.stopAtFirstMatch = [&searcher] { searcher.StopSearch(); };
    gProgress = &progress;
    searcher.SetProgressWindow(CWnd::FromHandle(window));
    progress.results = searcher.Search(true);
    const RArray<SearchResult>& results = *searcher.Search();
    gProgress = nullptr;
    EXPECT_EQ(progress.messages.size(), c.messages);
    ASSERT_EQ(progress.shown.size(), progress.messages.size());
    for (size_t i = 0; i < progress.shown.size(); ++i) EXPECT_EQ(progress.shown[i], progress.messages[i].first) << i;
    ASSERT_EQ(static_cast<size_t>(results.Count()), c.stop ? 1 : c.matching.size());
    if (!c.stop) {
      ASSERT_FALSE(progress.messages.empty());
      EXPECT_EQ(progress.messages.back(),
                (std::pair<WPARAM, LPARAM>(c.matching.size(), c.matching.count(120) ? 120 : 100)));
      auto record = c.matching.begin();
      for (const SearchResult& result : results) EXPECT_EQ(result.itemId, static_cast<uint32_t>(*record++));
    }
  }
  DestroyWindow(window);
}

// Catches progress messages sent for the wrong records (every match, every 50th record,
// one message when both), with wrong counts, finds not yet in the results when told,
// or a stop flag that does not end the walk; also where the kinds that pass records
// in place skip a 50th record or a match.
TEST(RCollectionSearcherTest, ProgressMessages) {
  {
    SCOPED_TRACE("graphics");
    CheckProgressMessages<RGraphicCategorySearchCollection, RGraphicCategorySearchCriteria>(EKind::kArt);
  }
  {
    SCOPED_TRACE("backdrops");
    CheckProgressMessages<RBackdropSearchCollection, RBackdropSearchCriteria>(EKind::kBackdrop);
  }
  {
    SCOPED_TRACE("borders");
    CheckProgressMessages<RBorderSearchCollection, RBorderSearchCriteria>(EKind::kBorder);
  }
}

// Catches category lists that merge by anything but the order number, or drop a category
// that two collections both hold.
TEST(RCollectionSearcherTest, CategoriesByOrderNumber) {
  CollectionFolder folder;
  Collection first = MakeCollection(EKind::kArt, {}, 1);
  first.categories["CTGR"].records = {{200, 1, "Fiori"}, {100, 2, "Animali"}};
  Collection second = MakeCollection(EKind::kArt, {}, 2);
  second.categories["CTGR"].records = {{100, 2, "Animali"}, {300, 3, "Mare"}};
  RChunkStorage* a = folder.Add(first);
  RChunkStorage* b = folder.Add(second);
  RCollectionSearcher<RSearchGraphicCollectionCategories> searcher(folder.Storages());
  EXPECT_EQ(searcher.GetTotalItemCount(), 4u);
  for (int walk = 0; walk < 2; ++walk) {
    const RArray<SearchResult>& results = *searcher.Search();
    EXPECT_EQ(Names(results), (std::vector<std::string>{"Fiori", "Animali", "Animali", "Mare"}));
    ASSERT_EQ(results.Count(), 4);
    EXPECT_EQ(results[1].collection, a);
    EXPECT_EQ(results[2].collection, b);
    EXPECT_EQ(results[3].dataPosition, 300u);
    EXPECT_EQ(results[3].itemId, 300u);
  }
}

}  // namespace
