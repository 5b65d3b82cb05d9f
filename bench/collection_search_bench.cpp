// A keyword search over a collection of 100,000 graphics, against a plain linear scan of
// the same names and keywords held in memory as lower-case strings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CollectionSearchers.h"
#include "RMBCString.h"
#include "collection_writer.h"
#include "keyword_items.h"

namespace {

using keyword_bench::Items;
using keyword_bench::kItemCount;
using keyword_bench::kQuery;

// Writes the shared keyword items to a temporary collection file and keeps it open for a searcher,
// removing it when destroyed. KeywordSearch builds one for each call, before its timed loop, so
// writing and opening the file aren't measured. The item's index becomes its id, and the
// categories cycle through 101 to 105, the numbers that KeywordSearch names in its map.
class BenchCollection {
 public:
  BenchCollection() {
    collection_tool::Collection collection;
    collection.id = 1;
    collection.date = "01012001";
    collection.keepOrder = true;
    for (size_t i = 0; i < Items().size(); ++i) {
      collection_tool::Item item;
      item.name = Items()[i].name;
      item.id = static_cast<uint32_t>(i);
      item.category = static_cast<uint16_t>(101 + i % 5);
      item.keywords = Items()[i].keywords;
      collection.items.push_back(std::move(item));
    }
    fPath = (std::filesystem::temp_directory_path() / ("collection-bench-" + std::to_string(::getpid()))).string();
    collection_tool::WriteCollectionFile(collection, fPath);
    fStorage = std::make_unique<RChunkStorage>(RMBCString(fPath.c_str()), RChunkStorage::kOpenRead);
    // The array gets a bare pointer; fStorage stays the owner and must live as long as searches
    // run.
    fStorages.InsertAtEnd(fStorage.get());
  }
  ~BenchCollection() {
    // Closes the storage before its file is deleted.
    fStorage.reset();
    std::remove(fPath.c_str());
  }
  RArray<RChunkStorage*>& Storages() { return fStorages; }

 private:
  std::string fPath;
  std::unique_ptr<RChunkStorage> fStorage;
  RArray<RChunkStorage*> fStorages{64};
};

void KeywordSearch(benchmark::State& state) {
  BenchCollection collection;
  const RCategoryNameMap names = {{100, "Animali"}, {101, "Gatti"}, {102, "Cani"},
                                  {103, "Fiori"},   {104, "Mare"},  {105, "Feste"}};
  RCollectionSearcher<RKeywordSearchCollection> searcher(collection.Storages());
  RKeywordSearchCriteria criteria;
  criteria.keywordText = kQuery;
  // The criteria point to the map, so names is declared first and outlives both them and the
  // searcher.
  criteria.categoryNames = &names;
  searcher.SetCriteria(&criteria);
  int64_t found = 0;
  for (auto _ : state) {
    found = searcher.Search()->Count();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  // Counts the items searched, not those found, so the rate doesn't depend on the query.
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(KeywordSearch)->Unit(benchmark::kMillisecond);

BENCHMARK(keyword_bench::LinearScan)->Unit(benchmark::kMillisecond);

}  // namespace
