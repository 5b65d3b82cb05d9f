// Opening a large project against opening the sample card, each up to its first view
// painted on the headless display. The large project (200 text blocks, 50 headlines and
// 50 photos over the four panels of a card) is made here through the program's own
// classes and plug-ins, as a user makes it, and saved. Counters: the time per
// component, the memory the first open of each project added to the process's peak,
// and for the large project the decoded size of the photos its first view shows. The large project is made by a second run of this program, so that its making
// leaves this process's peak alone (run one benchmark alone with --benchmark_filter for
// a clean figure of each).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ProjectWriting.h"
#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentManager.h"
#include "RImageLibrary.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CWnd.h"
#include "patterned_photo.h"
#include "win/detail/headless.h"
#include "win/module.h"

namespace {

using namespace project_writing;

constexpr int32_t kSideFoldCard = 7;
constexpr int kComponents = 300;  // of every six: four text blocks, a headline, a photo
constexpr int kPanels = 4;
constexpr int32_t kPhotoWidth = 1920, kPhotoHeight = 1440;

double PeakMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int PerPanel() { return (kComponents + kPanels - 1) / kPanels; }

// The photos of the first panel, 24 bits a pixel, in MiB.
double FirstViewPhotosMiB() {
  int photos = 0;
  for (int k = 0; k < PerPanel(); ++k) photos += k % 6 == 5 ? 1 : 0;
  return photos * 3.0 * kPhotoWidth * kPhotoHeight / (1024.0 * 1024.0);
}

// The place of the nth component of its panel: overlapping blocks of half the panel's
// width and a fifth of its height, stepped across and down.
RRealRect Place(const RRealRect& area, int nth) {
  const float width = area.Width() / 2, height = area.Height() / 5;
  const float left = area.left + static_cast<float>(nth % 5) * area.Width() / 10;
  const float top = area.top + static_cast<float>(nth / 5) * area.Height() / 19;
  return RRealRect(left, top, left + width, top + height);
}

// The program started headless on a user-data folder of its own.
class Program {
 public:
  explicit Program(const std::string& folder) {
    std::filesystem::create_directories(folder + "/user");
    ::setenv("ZYL_DISPLAY", "headless", 1);
    ::setenv("ZYL_USER_DATA", (folder + "/user").c_str(), 1);
    zyl::win::set_program_folder_for_testing(BENCH_APP_DIR);
    RAlert::SetPresenter([](const char*, const char*, UINT) { return IDOK; });
    std::string noCommand = "/Sign";
    fApplication.m_lpCmdLine = noCommand.data();
    fStarted = fApplication.InitInstance() != FALSE;
    fApplication.CloseAllDocuments(TRUE);
  }
  ~Program() {
    fApplication.CloseAllDocuments(TRUE);
    if (fApplication.m_pMainWnd != nullptr) fApplication.m_pMainWnd->DestroyWindow();
    fApplication.ExitInstance();
  }
  bool Started() const { return fStarted; }

  // Opens the file, paints its first view and closes it; its component count, or -1.
  int Open(const std::string& path) {
    auto* document = dynamic_cast<RCalimorDocument*>(fApplication.OpenDocumentFile(path.c_str()));
    if (document == nullptr) return -1;
    win::headless::PumpMessages();
    const int components = document->GetNumComponents();
    document->OnCloseDocument();
    win::headless::PumpMessages();
    return components;
  }

  // The large project saved as `path`, its photo drawn beside it.
  bool MakeLargeProject(const std::string& path) {
    const std::string photo = path + ".jpg";
    if (!RImageLibrary::ExportImage(PatternedPhoto(kPhotoWidth, kPhotoHeight), photo.c_str(), kImageFormatJPEG))
      return false;
    const RProjectParams params(kSideFoldCard, 0, 0, GetProjectTypeList().FindByType(kSideFoldCard));
    RCalimorDocument* document = fApplication.CreateProjectDocument(params, false);
    if (document == nullptr) return false;
    RProject& project = *document->GetProject();
    RComponentManager& components = fApplication.GetComponentManager();
    if (project.GetPanelCount() != kPanels) return false;
    const int perPanel = PerPanel();
    for (int k = 0; k < kComponents; ++k) {
      const int32_t panel = k / perPanel;
      project.SetCurrentPanel(panel);
      RPanelView& view = *project.GetPanel(panel)->GetPanelView();
      const RRealRect place = Place(view.GetUseableArea(false), k % perPanel);
      switch (k % 6) {
        case 4:
          if (!AddComponent(components, *document, view, "Headline", place)) return false;
          break;
        case 5: {
          RComponentView* added = AddComponent(components, *document, view, "Zyl Photo", place);
          if (added == nullptr || !LoadPhoto(*added, photo)) return false;
          added->SetBoundingRect(RRealVectorRect(place));
          break;
        }
        default: {
          RComponentView* added = AddComponent(components, *document, view, "Text", place);
          if (added == nullptr) return false;
          TypeText(*added, "Blocco " + std::to_string(k) +
                               ": che questo giorno speciale ti porti gioia, serenit\xE0 e tanti sorrisi.");
        }
      }
    }
    project.SetCurrentPanel(0);
    const bool saved = document->OnSaveDocument(path.c_str()) != FALSE;
    document->OnCloseDocument();
    win::headless::PumpMessages();
    return saved;
  }

 private:
  RCalimorApplication fApplication;
  bool fStarted = false;
};

// The folder of this run, the large project made in it by a run of this program with
// "--make", and the program started for the opens.
class OpenBench {
 public:
  OpenBench()
      : fFolder((std::filesystem::temp_directory_path() / ("project-open-bench-" + std::to_string(::getpid()))).string()) {
    std::filesystem::create_directories(fFolder);
    const std::string large = fFolder + "/Grande.zyl";
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --make '" + large + "'";
    if (std::system(command.c_str()) == 0) fLarge = large;
    fProgram = std::make_unique<Program>(fFolder);
  }
  ~OpenBench() {
    fProgram.reset();
    std::error_code ignored;
    std::filesystem::remove_all(fFolder, ignored);
  }
  const std::string& LargeProject() const { return fLarge; }
  Program& GetProgram() { return *fProgram; }

 private:
  std::string fFolder;
  std::string fLarge;
  std::unique_ptr<Program> fProgram;
};

OpenBench& Bench() {
  static OpenBench bench;
  return bench;
}

void OpenProject(benchmark::State& state, const std::string& path, double shownMiB) {
  if (path.empty() || !Bench().GetProgram().Started()) {
    state.SkipWithError("the project could not be made or the program did not start");
    return;
  }
  Program& program = Bench().GetProgram();
  const double before = PeakMiB();
  int components = program.Open(path);
  const double added = PeakMiB() - before;
  for (auto _ : state) components = program.Open(path);
  if (components <= 0) {
    state.SkipWithError("the project did not open");
    return;
  }
  state.counters["components"] = components;
  state.counters["peak_MiB_added"] = added;
  if (shownMiB > 0) state.counters["first_view_photos_MiB"] = shownMiB;
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void OpenSampleCard(benchmark::State& state) { OpenProject(state, std::string(BENCH_APP_DIR) + "/Biglietto.zyl", 0); }
BENCHMARK(OpenSampleCard)->Unit(benchmark::kMillisecond);

void OpenLargeProject(benchmark::State& state) { OpenProject(state, Bench().LargeProject(), FirstViewPhotosMiB()); }
BENCHMARK(OpenLargeProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--make") {
    const std::string path = argv[2];
    Program program(std::filesystem::path(path).parent_path().string() + "/maker");
    return program.Started() && program.MakeLargeProject(path) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
