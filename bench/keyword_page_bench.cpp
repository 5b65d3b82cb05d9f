// The art browser's keyword page searching 100,000 graphics on the headless display:
// the search as the page runs it, each find told to the found count, the progress bar
// and the thumbnail grid, the browser's messages pumped, and the grid's first screen
// painted at the end; against a plain linear scan of the same names and keywords held
// in memory as lower-case strings.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IComponentInfo.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RArtCategoryOwner.h"
#include "RBrowserContextData.h"
#include "RCollectionManager.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RGrcBrowser.h"
#include "RGrcKeywordTab.h"
#include "RResourceManager.h"
#include "RUIContextData.h"
#include "collection_writer.h"
#include "keyword_items.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"
#include "sample_graphics.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"

namespace {

namespace fs = std::filesystem;

using keyword_bench::Items;
using keyword_bench::kItemCount;
using keyword_bench::kQuery;

class BenchApplication : public CWinApp, public RArtCategoryOwner {};

// A card panel's answers, as the program's document gives them.
class BenchOwner : public IComponentInfo {
 public:
  RRealSize GetDefaultObjectSize(const RMBCString&) override { return RRealSize(7920.0f, 12240.0f); }
  RDocument* GetTopLevelDocument() override { return nullptr; }
};

// The collection under a root of its own, the resource library, the plug-ins and a
// graphic that remembers the keyword search, so that the browser opens on the page.
class KeywordPageBench {
 public:
  KeywordPageBench() {
    ::setenv("ZYL_DISPLAY", "headless", 1);
    char folder[] = "/tmp/keyword-page-bench-XXXXXX";
    fRoot = ::mkdtemp(folder) != nullptr ? folder : fs::temp_directory_path().string();
    ::setenv("ZYL_USER_DATA", (fRoot + "/user").c_str(), 1);
    collection_tool::Collection collection;
    collection.id = 1;
    collection.date = "01012001";
    collection.keepOrder = true;
    collection.categories["CTGR"].records = {{100, 1, "Animali"}, {101, 2, "Gatti"}, {102, 3, "Cani"},
                                             {103, 4, "Fiori"},   {104, 5, "Mare"},  {105, 6, "Feste"}};
    collection.categories["GTFT"].records = {{0, 1, "Disegni"}};
    const graphic_tool::SampleGraphic* sun = graphic_tool::FindSampleGraphic("Sole");
    for (size_t i = 0; i < Items().size(); ++i) {
      collection_tool::Item item;
      item.name = Items()[i].name;
      item.id = static_cast<uint32_t>(i + 1);
      item.category = static_cast<uint16_t>(101 + i % 5);
      item.keywords = Items()[i].keywords;
      item.graphicKind = 0;
      if (sun) item.graphic = sun->data;
      collection.items.push_back(std::move(item));
    }
    fs::create_directories(fRoot + "/Collections/Art");
    collection_tool::WriteCollectionFile(collection, fRoot + "/Collections/Art/bench.col");
    RCollectionManager::TheCollectionManager().SetCollectionRoots({RMBCString(fRoot.c_str())});

    fResources = ::LoadLibraryA((std::string(BENCH_APP_DIR) + "/Resource.so").c_str());
    if (fResources != nullptr) {
      RResourceManager::GetResourceManager().AddResourceFile(fResources);
      AfxSetResourceHandle(fResources);
    }
    fGlobals.m_pComponentManager = &fManager;
    fManager.LoadComponentServers((std::string(BENCH_APP_DIR) + "/Components").c_str(),
                                  RComponentManager::kInitializeServers | RComponentManager::kContinueOnFailure);
    RApplication::m_gsApplicationGlobals = &fGlobals;
    fGraphic.reset(fManager.CreateNewComponent("SquareGraphic", nullptr, nullptr, RComponentAttributes(),
                                               RRealVectorRect(RRealRect(0, 0, 1440, 1440)), false));
    if (fGraphic != nullptr) {
      RGraphicBrowserContextData record;
      record.m_Page = RGrcBrowser::kKeywordPage;
      // A name found nowhere, so that the page opens quickly; the bench types the query.
      record.m_KeywordChoice = RGrcKeywordTab::kByName;
      record.m_NameText = "nessuno";
      fGraphic->GetUIContextData().Empty();
      record.Write(fGraphic->GetUIContextData());
    }
  }
  ~KeywordPageBench() {
    fGraphic.reset();
    fManager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    std::error_code ignored;
    fs::remove_all(fRoot, ignored);
  }

  // Opens the browser on the keyword page (which runs the remembered search once) and
  // hands `run` the page's window.
  void WithPage(const std::function<void(HWND)>& run) {
    RGrcBrowser browser(&fOwner, fGraphic.get(), 0, 0, RGrcBrowser::kCategoryPage);
    win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
      win::headless::PumpMessages();
      HWND page = nullptr;
      for (HWND child = ::GetWindow(request.window, GW_CHILD); child != nullptr && page == nullptr;
           child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgItem(child, RGrcKeywordTab::kStartButtonId) != nullptr) page = child;
      if (page != nullptr) run(page);
      return IDCANCEL;
    });
    browser.DoModal();
    win::headless::SetModalHandler(nullptr);
  }
  bool Ready() const { return fGraphic != nullptr; }

 private:
  std::string fRoot;
  BenchApplication fApplication;
  BenchOwner fOwner;
  HMODULE fResources = nullptr;
  RApplicationGlobals fGlobals;
  RComponentManager fManager{&fGlobals};
  std::unique_ptr<RComponentDocument> fGraphic;
};

KeywordPageBench& Bench() {
  static KeywordPageBench bench;
  return bench;
}

void KeywordPageSearch(benchmark::State& state) {
  KeywordPageBench& bench = Bench();
  if (!bench.Ready()) {
    state.SkipWithError("the graphic plug-in did not load");
    return;
  }
  int found = 0;
  bench.WithPage([&](HWND page) {
    ::SetDlgItemTextA(page, RGrcKeywordTab::kKeywordEditId, kQuery);
    ::CheckRadioButton(page, RGrcKeywordTab::kNameRadioId, RGrcKeywordTab::kSubjectRadioId,
                       RGrcKeywordTab::kKeywordRadioId);
    for (auto _ : state) {
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(RGrcKeywordTab::kStartButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(page, RGrcKeywordTab::kStartButtonId)));
    }
    found = RGrcKeywordTab::GetLastFoundCount();
  });
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(KeywordPageSearch)->Unit(benchmark::kMillisecond);

BENCHMARK(keyword_bench::LinearScan)->Unit(benchmark::kMillisecond);

}  // namespace
