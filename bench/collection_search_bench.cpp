// A keyword search over a collection of 100,000 graphics, against a plain linear scan of
// the same names and keywords held in memory as lower-case strings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CollectionSearchers.h"
#include "RMBCString.h"
#include "collection_writer.h"

namespace {

constexpr int kItemCount = 100000;
const char* const kQuery = "gatto fiore";

const char* const kWords[] = {
    "gatto",   "cane",    "fiore",     "albero",    "mare",  "sole",   "luna",   "stella",   "natale",  "festa",
    "torta",   "regalo",  "casa",      "strada",    "monte", "lago",   "fiume",  "rosa",     "giglio",  "uccello",
    "pesce",   "barca",   "treno",     "libro",     "penna", "scuola", "musica", "ballo",    "caffè",   "città",
    "gattino", "fiorito", "cagnolino", "alberello", "marea", "solare", "lunare", "stellina", "festoso", "tortina"};

struct Item {
  std::string name;
  std::vector<std::string> keywords;
};

// The same items for both sides, lower-case for the scan.
const std::vector<Item>& Items() {
  static const std::vector<Item> items = [] {
    std::mt19937 random(100000);
    std::vector<Item> made;
    made.reserve(kItemCount);
    for (int i = 0; i < kItemCount; ++i) {
      Item item;
      item.name = RMBCString::FromUtf8(kWords[random() % std::size(kWords)]).GetStdString() + " " +
                  RMBCString::FromUtf8(kWords[random() % std::size(kWords)]).GetStdString() + " " + std::to_string(i);
      for (int k = 0; k < 7; ++k)
        item.keywords.push_back(RMBCString::FromUtf8(kWords[random() % std::size(kWords)]).GetStdString());
      made.push_back(std::move(item));
    }
    return made;
  }();
  return items;
}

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
    fStorages.InsertAtEnd(fStorage.get());
  }
  ~BenchCollection() {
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
  criteria.categoryNames = &names;
  searcher.SetCriteria(&criteria);
  int64_t found = 0;
  for (auto _ : state) {
    found = searcher.Search()->Count();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(KeywordSearch)->Unit(benchmark::kMillisecond);

// Each word of the query looked for anywhere in the name or a keyword.
void LinearScan(benchmark::State& state) {
  std::vector<Item> lower = Items();
  for (Item& item : lower) {
    RMBCString name(item.name);
    name.ToLower();
    item.name = name.GetStdString();
  }
  const std::vector<std::string> words = {"gatto", "fiore"};
  int64_t found = 0;
  for (auto _ : state) {
    std::vector<const Item*> matches;
    for (const Item& item : lower) {
      bool match = false;
      for (const std::string& word : words) {
        match = item.name.find(word) != std::string::npos;
        for (size_t k = 0; !match && k < item.keywords.size(); ++k)
          match = item.keywords[k].find(word) != std::string::npos;
        if (match) break;
      }
      if (match) matches.push_back(&item);
    }
    found = static_cast<int64_t>(matches.size());
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(LinearScan)->Unit(benchmark::kMillisecond);

}  // namespace
