// A category search over a collection of 100,000 backdrops, its results handed to the
// thumbnail grid and the grid's first screen painted on the headless display, against
// a plain linear scan of the same names and categories held in memory; and a repaint
// of that screen from the grid's kept pictures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CollectionSearchers.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBackdropGridCntrl.h"
#include "RComponentManager.h"
#include "RResourceManager.h"
#include "collection_writer.h"
#include "sample_graphics.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"

namespace {

// The benchmarks here share one fixture, built on first use, that writes the generated backdrops
// to a temporary collection file, reopens it for reading and creates a host window with the grid
// inside. Each search benchmark makes its own searcher over the fixture's storage, and two of them
// pass the results to the grid by pointer and paint. The grid outlives those searchers, so it is
// given null before a searcher goes out of scope. The linear scan reads the same generated list
// that filled the file, so both sides work on the same data.
constexpr int kItemCount = 100000;
constexpr uint16_t kGroup = 100;

struct Backdrop {
  std::string name;
  uint16_t category;
};

// Half the backdrops in the searched group, in its five categories; the rest elsewhere.
const std::vector<Backdrop>& Backdrops() {
  // Built on the first call and left unchanged until exit, so the references handed out and the
  // name pointers LinearScan collects stay valid.
  static const std::vector<Backdrop> backdrops = [] {
    std::vector<Backdrop> made;
    made.reserve(kItemCount);
    // Even numbers get categories 101 to 105 and odd ones 201 to 205: item 4 gets 100 + 1 + 4 =
    // 105, item 7 gets 200 + 1 + 2 = 203.
    for (int i = 0; i < kItemCount; ++i)
      made.push_back({"Sfondo " + std::to_string(i), static_cast<uint16_t>((i % 2 ? 200 : 100) + 1 + i % 5)});
    return made;
  }();
  return backdrops;
}

// The collection file, the plug-ins and a window with the grid.
class GridBench {
 public:
  GridBench() {
    ::setenv("ZYL_DISPLAY", "headless", 1);
    collection_tool::Collection collection;
    collection.kind = collection_tool::EKind::kBackdrop;
    collection.id = 1;
    collection.date = "01012001";
    collection.keepOrder = true;
    const graphic_tool::SampleGraphic* meadow = graphic_tool::FindSampleGraphic("Prato");
    for (size_t i = 0; i < Backdrops().size(); ++i) {
      collection_tool::Item item;
      item.name = Backdrops()[i].name;
      item.id = static_cast<uint32_t>(i);
      item.category = Backdrops()[i].category;
      item.graphicKind = 3;
      // When the sample isn't found the item is still written, without graphic data.
      if (meadow) item.graphic = meadow->data;
      collection.items.push_back(std::move(item));
    }
    // The process id keeps the files of benchmarks running at the same time apart.
    fPath = (std::filesystem::temp_directory_path() / ("backdrop-bench-" + std::to_string(::getpid()))).string();
    collection_tool::WriteCollectionFile(collection, fPath);
    // The file has to be written before it is opened here. fStorage owns the open storage; the
    // array given to the searchers holds only the bare pointer.
    fStorage = std::make_unique<RChunkStorage>(RMBCString(fPath.c_str()), RChunkStorage::kOpenRead);
    fStorages.InsertAtEnd(fStorage.get());

    if (HMODULE resources = LoadLibraryA((std::string(BENCH_APP_DIR) + "/Resource.so").c_str()))
      RResourceManager::GetResourceManager().AddResourceFile(resources);
    // The manager is entered in the globals before the component servers load, and the globals are
    // published before the windows are created.
    fGlobals.m_pComponentManager = &fManager;
    fManager.LoadComponentServers((std::string(BENCH_APP_DIR) + "/Components").c_str(),
                                  RComponentManager::kInitializeServers | RComponentManager::kContinueOnFailure);
    RApplication::m_gsApplicationGlobals = &fGlobals;
    fHost.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 520, 520, nullptr, nullptr);
    fGrid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 500, 500), &fHost,
                 1001);
    fGrid.SetDisplayMode(RBackdropGridCntrl::kOverview);
  }
  // Undoes the setup in reverse: the grid drops its results and goes before its parent window, and
  // the storage is closed before its file is deleted.
  ~GridBench() {
    fGrid.SetSearchResults(nullptr);
    fGrid.DestroyWindow();
    fHost.DestroyWindow();
    fManager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    fStorage.reset();
    std::remove(fPath.c_str());
  }
  RArray<RChunkStorage*>& Storages() { return fStorages; }
  RBackdropGridCntrl& Grid() { return fGrid; }
  // UpdateWindow paints at once, but only if some area is marked invalid; without Invalidate the
  // second and later calls would paint nothing.
  void Paint() {
    fGrid.Invalidate();
    fGrid.UpdateWindow();
  }

 private:
  std::string fPath;
  std::unique_ptr<RChunkStorage> fStorage;
  RArray<RChunkStorage*> fStorages{64};
  // Declared before fManager, whose initializer takes its address; members are built in
  // declaration order.
  RApplicationGlobals fGlobals;
  RComponentManager fManager{&fGlobals};
  CWnd fHost;
  RBackdropGridCntrl fGrid{nullptr, 4};
};

// Shared by the benchmarks that search, so the file and windows are made once and stay out of the
// timed loops.
GridBench& Bench() {
  static GridBench bench;
  return bench;
}

RBackdropSearchCriteria GroupCriteria() {
  RBackdropSearchCriteria criteria;
  criteria.categoryGroup = kGroup;
  criteria.category = kGroup;
  return criteria;
}

void SearchAndFirstPaint(benchmark::State& state) {
  GridBench& bench = Bench();
  RCollectionSearcher<RBackdropSearchCollection> searcher(bench.Storages());
  const RBackdropSearchCriteria criteria = GroupCriteria();
  searcher.SetCriteria(&criteria);
  int64_t found = 0;
  for (auto _ : state) {
    const RArray<SearchResult>* results = searcher.Search();
    bench.Grid().SetSearchResults(results);
    bench.Paint();
    found = results->Count();
  }
  // The results came from the local searcher, so the grid, which lives on, has to let go of them
  // before the function returns.
  bench.Grid().SetSearchResults(nullptr);
  state.counters["found"] = static_cast<double>(found);
  // The rate counts backdrops searched, not found: 100,000 for each iteration.
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(SearchAndFirstPaint)->Unit(benchmark::kMillisecond);

// The search alone, for the share of the first paint.
void SearchOnly(benchmark::State& state) {
  GridBench& bench = Bench();
  RCollectionSearcher<RBackdropSearchCollection> searcher(bench.Storages());
  const RBackdropSearchCriteria criteria = GroupCriteria();
  searcher.SetCriteria(&criteria);
  int64_t found = 0;
  for (auto _ : state) found = searcher.Search()->Count();
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(SearchOnly)->Unit(benchmark::kMillisecond);

void Repaint(benchmark::State& state) {
  GridBench& bench = Bench();
  RCollectionSearcher<RBackdropSearchCollection> searcher(bench.Storages());
  const RBackdropSearchCriteria criteria = GroupCriteria();
  searcher.SetCriteria(&criteria);
  bench.Grid().SetSearchResults(searcher.Search());
  // This untimed paint comes first so that the loop measures painting from pictures the grid
  // already keeps.
  bench.Paint();
  for (auto _ : state) bench.Paint();
  state.counters["cached"] = bench.Grid().GetCachedItemCount();
  bench.Grid().SetSearchResults(nullptr);
}
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);

// The names of the group's categories, picked out of the names and categories in memory.
void LinearScan(benchmark::State& state) {
  const std::vector<Backdrop>& backdrops = Backdrops();
  int64_t found = 0;
  for (auto _ : state) {
    // Made anew in each iteration, so its allocation is part of the measured time; reserving the
    // full size avoids regrowth during the scan.
    std::vector<const char*> matches;
    matches.reserve(backdrops.size());
    // Integer division drops the last two digits, which gives the group: 103 / 100 * 100 is 100
    // and matches, 203 gives 200 and doesn't.
    for (const Backdrop& backdrop : backdrops)
      if (backdrop.category / 100 * 100 == kGroup) matches.push_back(backdrop.name.c_str());
    found = static_cast<int64_t>(matches.size());
    benchmark::DoNotOptimize(matches.data());
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(LinearScan)->Unit(benchmark::kMillisecond);

}  // namespace
